/*
 * Checks the engine's homework, course and study-record wrappers with a table like the one for
 * classes: each row holds a payload to send, a reply to feed in and the value the callback should
 * read. Helpers build the two records that are sent and reduce the models that come back to plain
 * JSON. A second test sends a study record without callbacks, against both a good answer and a
 * refusal.
 */
#include "app/course/model/KibCourse.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/model/KibCourseLearnProgress.h"
#include "app/course/model/KibCourseStatistic.h"
#include "app/course/model/KibCourses.h"
#include "app/gateway/model/KibPage.h"
#include "app/support/WrapperTable.h"
#include "app/training/model/HomeworkList.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using CourseWrappersGot = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;

// total_size is sent as null because the pages built in the rows set only the other two values.
const json kCourseWrappersPageSent = {
    {"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}};
json payloadOf(const KibHTTPEngine::Payload& payload) {
    return payload.value_or("<none>");
}

// A "start" record: no trace id yet.
std::shared_ptr<KibCourseStatistic> studyStart() {
    // The cost is set here but does not appear in the sent payload, which has six values and not
    // seven.
    return makeModel<KibCourseStatistic>(json{{"resource_type", 1},
                                              {"type", "start"},
                                              {"user_id", "10001"},
                                              {"resource_id", "r501"},
                                              {"trace_id", ""},
                                              {"remote_host", "10.0.0.8"},
                                              {"cost", 0}});
}
// A progress record without a domain.
std::shared_ptr<KibCourseLearnProgress> progress() {
    return makeModel<KibCourseLearnProgress>(json{{"user_id", "10001"},
                                                  {"resource_id", "r501"},
                                                  {"resourceType", 1},
                                                  {"progress", 0.5},
                                                  {"deviceType", 2},
                                                  {"date", 1765780000000}});
}

using Items = std::vector<std::shared_ptr<KibCourseDetail>>;
// One [name, type, playList] triple per item, in reply order; no items give an empty list.
json courseWrappersItemsRead(const Items& items) {
    json read = json::array();
    for (const auto& item : items) read.push_back({item->name(), item->type(), item->playList()});
    return read;
}
json homeworkRead(const std::shared_ptr<HomeworkList>& list) {
    json read = json::array();
    if (list->items()) {
        for (const auto& h : *list->items()) {
            // The outer value is an array, so this pushes a [title, status] pair. The row's
            // expected value needs json::array for the same reason: nlohmann would turn a plain
            // braced list of text-first pairs into an object. The cast lets the status be compared
            // with a plain number.
            read.push_back({h->jobTitle(), static_cast<unsigned>(h->status())});
        }
    }
    return read;
}

class CourseWrappersTest : public WrapperTableTest {};

TEST_F(CourseWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    const std::vector<WrapperRow> rows = {
        {"getHomeworkListWithClassId",
         "60001",
         "kib.job.list",
         {"c1001", kUser, kCourseWrappersPageSent},
         {{"page", {{"current_page", 1}}},
          {"items",
           {{{"jobTitle", "结业论文"}, {"status", "3"}, {"score", 92}},
            {{"jobTitle", "学习心得"}, {"status", "2"}},
            {{"jobTitle", "案例分析"}, {"status", 3}}}}},
         json::array({{"结业论文", 2}, {"学习心得", 1}, {"案例分析", 0}}),
         "Get homework list failed with error:%@",
         [](Engine& e, CourseWrappersGot got, Error error) {
             // The status read depends on more than its digit: "3" with a score gives 2, "2" gives
             // 1, and the number 3 without a score gives 0. The class id comes before the user
             // here, the other way round from most class wrappers.
             return e.getHomeworkListWithClassId(
                 "c1001", makeModel<KibPage>(json{{"page_size", 20}, {"current_page", 1}}),
                 reading<std::shared_ptr<HomeworkList>>(got, homeworkRead), error);
         }},
        {"getCourseDetailWithCourseId",
         "40004",
         "knowledge.resourcebag.getresourceitem",
         {"cr101"},
         {{{"name", "第一讲 安规总则"}, {"type", 7}, {"playList", {{"720P", "v.m3u8"}}}},
          {{"name", "领导力模型（讲义）"}, {"type", "4"}, {"playList", {{"1", "p1.png"}}}}},
         {{"第一讲 安规总则", 7, {{"720P", "v.m3u8"}}},
          {"领导力模型（讲义）", 4, {{"1", "p1.png"}}}},
         "Get course detail failed with error:%@",
         [](Engine& e, CourseWrappersGot got, Error error) {
             // The type is read as a number whether it came as 7 or as "4", and the play list is
             // passed on with its keys as they are.
             return e.getCourseDetailWithCourseId(
                 "cr101", reading<Items>(got, courseWrappersItemsRead), error);
         }},
        {"getCourseDetailWithCourseId (no course, empty answer)",
         "40004",
         "knowledge.resourcebag.getresourceitem",
         {""},
         json::array(),
         json::array(),
         "Get course detail failed with error:%@",
         [](Engine& e, CourseWrappersGot got, Error error) {
             // A missing course id is sent as an empty text, and an empty reply is a success with
             // no items.
             return e.getCourseDetailWithCourseId(
                 std::nullopt, reading<Items>(got, courseWrappersItemsRead), error);
         }},
        {"getCoursesWithClassId",
         "60001",
         "kib.onlinecourse.newlist",
         {"c1001", kUser, kCourseWrappersPageSent},
         {{"items", {{{"id", "k1"}, {"title", "电力安全工作规程"}}}}},
         "电力安全工作规程",
         "Get course list failed with error:%@",
         [](Engine& e, CourseWrappersGot got, Error error) {
             return e.getCoursesWithClassId(
                 "c1001", makeModel<KibPage>(json{{"page_size", 20}, {"current_page", 1}}),
                 reading<std::shared_ptr<KibCourses>>(got,
                                                      [](auto& c) {
                                                          // The checks run from the outside in, so a missing
                                                          // list, missing items and an empty list all end in
                                                          // the marker before front() is called.
                                                          return c && c->items() &&
                                                                         !c->items()->empty()
                                                                     ? c->items()->front()->title()
                                                                     : json("<no items>");
                                                      }),
                 error);
         }},
        {"sendCourseStudyAndSave",
         "2",
         "study.saveandupdate",
         {1, "start", "10001", "r501", "", "10.0.0.8"},
         {{"trace_id", "tr-1"}},
         {{"trace_id", "tr-1"}},
         nullptr,
         [](Engine& e, CourseWrappersGot got, Error error) {
             // The record is sent as a bare list, so the order counts: resource type, type, user,
             // resource, trace id, remote host. The reply is handed on untouched, and the row has
             // nullptr where other rows have a failure text.
             return e.sendCourseStudyAndSave(studyStart(), reading<Engine::Payload>(got, payloadOf),
                                             error);
         }},
        {"sendCourseLearnProgress",
         "2",
         "learn.progress.sync",
         {{{"user_id", "10001"},
           {"resource_id", "r501"},
           {"resourceType", 1},
           {"progress", 0.5},
           {"deviceType", 2},
           {"date", 1765780000000}}},
         "ignored",
         true,
         nullptr,
         [](Engine& e, CourseWrappersGot got, Error error) {
             // Unlike the study record, this one is sent as an object with its keys, and the date
             // stays in milliseconds. The domain it lacks is left out, not sent as null. The
             // callback gets true whatever the reply holds, here the text "ignored".
             return e.sendCourseLearnProgress(
                 progress(), reading<bool>(got, [](bool b) { return json(b); }), error);
         }},
    };
    runTable(rows);
}

TEST_F(CourseWrappersTest, StudyRecordWithoutCallbacksIsSentAndItsAnswerIgnored) {
    // The refusal matters as much as the good answer: with no error callback given, the engine has
    // nobody to report it to and still has to finish the call.
    for (auto answer : {demo::ServiceAnswer::withPayload({{"trace_id", "tr-2"}}),
                        demo::ServiceAnswer::failure(kRefusalCode, kRefusal)}) {
        gateway().answers().set("study.saveandupdate", answer);
        KibHTTPEngine::sharedEngine()->sendCourseStudyAndSave(studyStart(), nullptr, nullptr);
        // Waits for this round's answer before the loop replaces it with the next one.
        settle();
        EXPECT_EQ(lastSent("study.saveandupdate"),
                  json({1, "start", "10001", "r501", "", "10.0.0.8"}));
    }
}

}  // namespace
}  // namespace gateway::test
