/*
 * Checks the home page's gateway wrappers from a table. A row holds the wrapper call together with
 * the request it must send, a reply to feed back and the JSON its callback must read from that
 * reply. Small reader functions turn models into plain JSON, so banners, class lists and
 * activities can be compared the same way. The page payload is built once as a model for the call
 * and once as the JSON expected on the wire, and the two must be changed together. A separate test
 * covers a banner request made with nobody signed in.
 */
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/gateway/model/KibPage.h"
#include "app/people/model/WyxActivities.h"
#include "app/support/WrapperTable.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassList.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using HomeWrappersGot = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;
using Banners = std::vector<std::shared_ptr<WyxRevHomeBannerMode>>;

// The model below never sets total_size, yet the key is expected with null: an unset page field is
// sent, not dropped.
const json kHomeWrappersPageSent = {
    {"page_size", 10}, {"current_page", 1}, {"total_size", nullptr}};
// Holds the same size and number as kHomeWrappersPageSent; changing one alone fails the three rows
// that pass a page.
std::shared_ptr<KibPage> homeWrappersPage() {
    return makeModel<KibPage>(json{{"page_size", 10}, {"current_page", 1}});
}
// Starts from json::array() so that no banners reads as [], which is what the empty row expects; a
// default json would be null and not equal to it.
json bannerIds(const Banners& banners) {
    json ids = json::array();
    for (const auto& banner : banners) ids.push_back(banner->id());
    return ids;
}
// The checks run from the outside in, so a null list, absent content and empty content all end in
// the same text before front() is reached.
json firstOnlineClass(const std::shared_ptr<WyxRevClassList>& list) {
    if (!list || !list->content() || list->content()->empty()) return "<no classes>";
    return list->content()->front()->class_name();
}

// Gives one [name, points] pair for each activity and then the current page, so the sample reply
// reads as two pairs followed by 1. Without a list only the page entry remains.
json pointsRead(const std::shared_ptr<WyxActivities>& homeWrappersPage) {
    json read = json::array();
    if (homeWrappersPage->activityList()) {
        for (const auto& a : *homeWrappersPage->activityList()) {
            read.push_back({a->activityName(), a->activityIntegral()});
        }
    }
    read.push_back(homeWrappersPage->page() ? homeWrappersPage->page()->current_page()
                                            : json("<no page>"));
    return read;
}

class HomeWrappersTest : public WrapperTableTest {};

TEST_F(HomeWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    const json online = {
        {"totalElements", 1},
        {"content", {{{"class_id", "o2001"}, {"class_name", "数字化转型在线研修班"}}}}};
    // Fields are positional: label, app id, service, payload sent, reply, expected reading,
    // failure text, call. The log flag at the end is given by the class and activity rows only.
    const std::vector<WrapperRow> rows = {
        {"homeRev_requestKibHomeBannerWithcompletionBlock",
         "60001",
         "kib.v2.operation.get_home_operationvolist",
         {kUser},
         {{{"id", "b1"}, {"imgUrl", "demo.png"}}, {{"id", "b2"}, {"imgUrl", "demo.png"}}},
         {"b1", "b2"},
         "Get home banner failed with error:%@",
         [](Engine& e, HomeWrappersGot got, Error error) {
             return e.homeRev_requestKibHomeBannerWithcompletionBlock(
                 reading<Banners>(got, bannerIds), error);
         }},
        {"homeRev_requestKibHomeBannerWithcompletionBlock (empty)",
         "60001",
         "kib.v2.operation.get_home_operationvolist",
         {kUser},
         json::array(),
         json::array(),
         "Get home banner failed with error:%@",
         [](Engine& e, HomeWrappersGot got, Error error) {
             // An empty array reply must still reach the page as an empty vector, not as an error.
             return e.homeRev_requestKibHomeBannerWithcompletionBlock(
                 reading<Banners>(got, bannerIds), error);
         }},
        {"homeRev_requestNavLeftBtnWithcompletionBlock",
         "60001",
         "kib.v2.operation.getindexadlistbytype",
         {kUser, 2},
         {{{"title", "帮助"}}},
         {{{"title", "帮助"}}},
         "Get home nav left btn failed with error:%@",
         [](Engine& e, HomeWrappersGot got, Error error) {
             return e.homeRev_requestNavLeftBtnWithcompletionBlock(
                 reading<Engine::Payload>(got, [](auto& p) { return p.value_or("<none>"); }),
                 error);
         }},
        {"online_revise_getOnlineClassListIsHistory (going)",
         "40017",
         "training.query",
         {kUser, false, kHomeWrappersPageSent},
         online,
         "数字化转型在线研修班",
         "online revise Get online class list failed with error:%@",
         [](Engine& e, HomeWrappersGot got, Error error) {
             // The history flag travels between the user and the page, so false here must appear
             // as the second payload item.
             return e.online_revise_getOnlineClassListIsHistory(
                 false, homeWrappersPage(),
                 reading<std::shared_ptr<WyxRevClassList>>(got, firstOnlineClass), error);
         },
         platform::kLogFlagError},
        {"online_revise_getOnlineClassListIsHistory (history)",
         "40017",
         "training.query",
         {kUser, true, kHomeWrappersPageSent},
         json::object(),
         "<no classes>",
         "online revise Get online class list failed with error:%@",
         [](Engine& e, HomeWrappersGot got, Error error) {
             // The reply is an empty object, so the list has no content and the reader gives "<no
             // classes>" instead of a class name.
             return e.online_revise_getOnlineClassListIsHistory(
                 true, homeWrappersPage(),
                 reading<std::shared_ptr<WyxRevClassList>>(got, firstOnlineClass), error);
         },
         platform::kLogFlagError},
        {"activity_requestActivityListWithPage",
         "60001",
         "kib.operation.get_activity_list",
         {kUser, kHomeWrappersPageSent},
         {{"page", {{"current_page", 1}}},
          {"activityList",
           {{{"activityName", "每日签到"}, {"activityIntegral", 2}},
            {{"activityName", "发表话题"}, {"activityIntegral", "5"}}}}},
         {{"每日签到", "2"}, {"发表话题", "5"}, 1},
         "activity list failed with error:%@",
         [](Engine& e, HomeWrappersGot got, Error error) {
             // The reply gives points once as the number 2 and once as the text "5"; the model
             // must hand back both as text, hence "2" and "5" in the expected reading.
             return e.activity_requestActivityListWithPage(
                 homeWrappersPage(), reading<std::shared_ptr<WyxActivities>>(got, pointsRead),
                 error);
         },
         platform::kLogFlagError},
    };
    runTable(rows);
}

TEST_F(HomeWrappersTest, WithNoSignedInUserTheBannerRequestHoldsOnlyTheEmptyText) {
    // Clearing the user must not shorten the payload: its single slot is still sent, which keeps
    // the position of the argument.
    UserDefault::sharedUser()->setUserId(std::nullopt);
    // Both callbacks are null, as only the request is of interest here.
    KibHTTPEngine::sharedEngine()->homeRev_requestKibHomeBannerWithcompletionBlock(nullptr,
                                                                                   nullptr);
    // The request has to go out before lastSent() can find it.
    settle();
    EXPECT_EQ(lastSent("kib.v2.operation.get_home_operationvolist"), json({""}));
}

}  // namespace
}  // namespace gateway::test
