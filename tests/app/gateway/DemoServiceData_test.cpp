// The demo's own answers (demo/data/services) reach the pages as real-looking models.
#include "app/course/model/KibCourseDetail.h"
#include "app/gateway/model/KibPage.h"
#include "app/people/model/WyxActivities.h"
#include "app/support/WrapperTable.h"
#include "app/training/model/HomeworkList.h"
#include "app/training/model/KibActivity.h"
#include "app/training/model/KibAlbums.h"
#include "app/training/model/KibCertification.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/KibTrainDetail.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using DemoServiceDataGot = WrapperRow::Got;

// Page 1 with 20 entries, shared by the three paged calls. The size shows in the expectations: the
// album row wants 20 photos and the homework row lists 20 statuses, so changing it means changing
// both.
std::shared_ptr<KibPage> demoServiceDataFirstPage() {
    return makeModel<KibPage>(json{{"page_size", 20}, {"current_page", 1}});
}

// Pairs a call with the values it must yield. Each call reduces its own model type to JSON through
// the reader it gives to reading(), so one loop can check them all.
struct DemoRow {
    const char* wrapper;
    // What the completion gets of the demo's answer, as JSON.
    json got;
    std::function<void(Engine&, DemoServiceDataGot)> call;
};

class DemoServiceDataTest : public WrapperTableTest {};

// The rows pass null after the completion, so they watch only the completion; a request that never
// reaches it fails at the check for an answer.
TEST_F(DemoServiceDataTest, EachNewServiceAnswersFromTheDemoData) {
    const std::vector<DemoRow> rows = {
        {"getClassDetailWithClassId",
         {"安全生产专题培训班", "36", "04"},
         [](Engine& e, DemoServiceDataGot got) {
             e.getClassDetailWithClassId(
                 "c1002",
                 reading<std::shared_ptr<KibTrain>>(
                     got,
                     [](auto& t) {
                         // Total and role code are compared as text: the JSON string "36" does not
                         // equal the number 36, and "04" keeps its leading zero.
                         return json{t->trainName(), t->userTotal(), t->userRoleCode()};
                     }),
                 nullptr);
         }},
        {"getTrainDetailWithClassId",
         {"新任干部培训班", 50, "王芳"},
         [](Engine& e, DemoServiceDataGot got) {
             e.getTrainDetailWithClassId("c1001",
                                         reading<std::shared_ptr<KibTrainDetail>>(
                                             got,
                                             [](auto& d) {
                                                 // The head count is a number on this model, so the
                                                 // row expects 50 without quotes.
                                                 return json{d->trainingName(),
                                                             d->trainPeopleNumber(),
                                                             d->trainRespomsibleUserName()};
                                             }),
                                         nullptr);
         }},
        {"getAlbumPhotosWithClassId", 20,
         [](Engine& e, DemoServiceDataGot got) {
             // Only the number of photos is checked. Absent items count as 0, which fails against
             // 20 without reading a missing list.
             e.getAlbumPhotosWithClassId(
                 "c1001", demoServiceDataFirstPage(),
                 reading<std::shared_ptr<KibAlbums>>(
                     got, [](auto& a) { return a->items() ? a->items()->size() : 0u; }),
                 nullptr);
         }},
        {"getActivityListWithClassId",
         {"电力安全工作规程解读", "班级联欢会"},
         [](Engine& e, DemoServiceDataGot got) {
             e.getActivityListWithClassId("c1001",
                                          reading<std::vector<std::shared_ptr<KibActivity>>>(
                                              got,
                                              [](auto& list) {
                                                  // The two subjects pin both ends of the list, not
                                                  // its length. front() and back() are undefined on an
                                                  // empty vector, so an empty list gives JSON null,
                                                  // which cannot equal the expected pair.
                                                  return list.empty()
                                                             ? json()
                                                             : json{list.front()->subject(),
                                                                    list.back()->subject()};
                                              }),
                                          nullptr);
         }},
        {"getCertificationWithClassId", true,
         [](Engine& e, DemoServiceDataGot got) {
             e.getCertificationWithClassId("c1001",
                                           reading<std::shared_ptr<KibCertification>>(
                                               got, [](auto& c) { return c->isGranted(); }),
                                           nullptr);
         }},
        {"getHomeworkListWithClassId",
         {0, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2, 0, 1, 1, 2, 0},
         [](Engine& e, DemoServiceDataGot got) {
             e.getHomeworkListWithClassId(
                 "c1001", demoServiceDataFirstPage(),
                 reading<std::shared_ptr<HomeworkList>>(
                     got,
                     [](auto& list) {
                         json statuses = json::array();
                         // value_or returns a vector by value, which the loop keeps alive while it
                         // runs. Absent items give no turns and leave the array empty.
                         for (const auto& h :
                              list->items().value_or(std::vector<std::shared_ptr<Homework>>{})) {
                             // The cast makes the status a plain number; the first three entries
                             // must give 0, 1, 2 in list order.
                             statuses.push_back(static_cast<unsigned>(h->status()));
                         }
                         return statuses;
                     }),
                 nullptr);
         }},
        {"getCourseDetailWithCourseId",
         {3, KibCourseDetail::kVideoType},
         [](Engine& e, DemoServiceDataGot got) {
             e.getCourseDetailWithCourseId(
                 "cr101",
                 reading<std::vector<std::shared_ptr<KibCourseDetail>>>(
                     got,
                     [](auto& items) {
                         // The size is unsigned, but nlohmann compares integers by value, so it
                         // matches the plain 3.
                         return items.empty() ? json() : json{items.size(), items.front()->type()};
                     }),
                 nullptr);
         }},
        {"activity_requestActivityListWithPage",
         {"每日签到", "2"},
         [](Engine& e, DemoServiceDataGot got) {
             e.activity_requestActivityListWithPage(
                 demoServiceDataFirstPage(),
                 reading<std::shared_ptr<WyxActivities>>(
                     got,
                     [](auto& page) {
                         // Both checks must precede front(), as the list can be absent or empty.
                         if (!page->activityList() || page->activityList()->empty()) return json();
                         const auto& first = page->activityList()->front();
                         return json{first->activityName(), first->activityIntegral()};
                     }),
                 nullptr);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wrapper);
        // Made afresh for each row, so an earlier answer cannot pass for this one. Empty means the
        // completion never ran, which differs from a JSON null returned by a reader.
        std::optional<json> got;
        row.call(*KibHTTPEngine::sharedEngine(), [&](json value) { got = std::move(value); });
        settle();
        // Ends the whole test when a row has no answer, because *got would then be undefined. A
        // wrong value below only records a failure and lets the next rows run.
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, row.got);
    }
}

}  // namespace
}  // namespace gateway::test
