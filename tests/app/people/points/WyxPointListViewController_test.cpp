// The points page on the demo: twenty activities a page, the next page asked by its
// "current_page", the end, a refresh, an empty list and a failure; and each row's name, points
// and icon address.
#include <gtest/gtest.h>

#include "app/framework/list/WyxTemplateTableView.h"
#include "app/people/mine/MineTabFixture.h"
#include "app/people/model/WyxActivity.h"
#include "app/people/points/WyxPointListCell.h"
#include "app/people/points/WyxPointListViewController.h"
#include "demo/gateway/GatewaySite.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/RefreshFooter.h"

namespace people::test {
namespace {

using nlohmann::json;

// The same method name selects the recorded calls and the scripted answers, so both must use this
// constant to refer to one request.
constexpr const char* kActivities = "kib.operation.get_activity_list";

class WyxPointListViewControllerTest : public MineTabFixture {
  protected:
    // Gives null when the top page is of another type, so each test asserts the result before
    // using it.
    WyxPointListViewController* open() {
        EXPECT_TRUE(selectRow("我的积分"));
        return dynamic_cast<WyxPointListViewController*>(top());
    }
    // The request body is an array with the user at index 0 and the paging object at index 1. The
    // page numbers are returned in the order of the calls, so a repeated or surplus request shows
    // up as an extra entry.
    std::vector<json> pagesAsked() {
        std::vector<json> pages;
        for (const auto& call : gateway().recorder().callsOf(kActivities)) {
            pages.push_back(call.bodyJson.at(1).at("current_page"));
        }
        return pages;
    }
};

TEST_F(WyxPointListViewControllerTest, TwentyComeFirstThenTheRestAndTheEnd) {
    auto* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navigationItem().title(), "我的积分");
    EXPECT_EQ(page->activites().size(), 20u);
    EXPECT_EQ(gateway().recorder().callsOf(kActivities).front().bodyJson.at(0), kUser);
    auto footer = page->tableView()->mj_footer();
    ASSERT_TRUE(footer);
    EXPECT_NE(footer->state(), platform::RefreshState::NoMoreData);
    // The row text is the name, four spaces, then the points with their unit, the form nameLine
    // builds.
    EXPECT_TRUE(shows("每日签到    2分")) << screen();

    // Scrolling past the end asks for page 2, which brings the last three: 20 + 3 = 23 rows, and
    // the footer then reports the end.
    ASSERT_TRUE(driver.scrollPastEnd(page->tableView()).ok);
    advance();
    EXPECT_EQ(page->activites().size(), 23u);
    EXPECT_EQ(footer->state(), platform::RefreshState::NoMoreData);
    EXPECT_EQ(pagesAsked(), (std::vector<json>{1, 2}));

    // A refresh starts again at the first page and replaces the rows.
    ASSERT_TRUE(driver.pullToRefresh(page->tableView()).ok);
    advance();
    EXPECT_EQ(page->activites().size(), 20u);
    EXPECT_EQ(pagesAsked(), (std::vector<json>{1, 2, 1}));
    // The footer has to leave the end state on a refresh, since the list is back to 20 of 23 rows
    // and has more to load.
    EXPECT_NE(footer->state(), platform::RefreshState::NoMoreData);
}

TEST_F(WyxPointListViewControllerTest, AnEmptyListShowsNoContentAndAFailureTheNetworkError) {
    // The answer must be in place before open(), because opening the page already sends the first
    // request.
    gateway().answers().set(kActivities, demo::ServiceAnswer::withPayload(
                                             {{"page", {{"current_page", 1}, {"page_size", 20}}},
                                              {"activityList", json::array()}}));
    auto* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->activites().empty());
    EXPECT_TRUE(shows("没有内容")) << screen();
    // Leaving the page first makes the next open() start a new one, which sends its own request
    // and meets the failure set below.
    ASSERT_TRUE(driver.back().ok);
    advance();

    gateway().answers().set(kActivities, demo::ServiceAnswer::httpStatus(500));
    page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->activites().empty());
    // A failed request also leaves the list empty, so the page must tell the two apart and not
    // claim that there is no content.
    EXPECT_FALSE(shows("没有内容")) << screen();
    EXPECT_NE(page->networkErrorView(), nullptr);
}

TEST(WyxPointListCellTest, NamesAreCutAtTenUnitsAndFollowedByThePoints) {
    struct Case {
        json name;
        json points;
        std::string shown;
    };
    // The limit counts UTF-16 units, in which the emoji takes two. Eight characters and the emoji
    // make 10 and fit; nine and the emoji make 11, and a cut at 10 would split it, so nine
    // characters remain before the dots. Null or empty points add neither the spaces nor the unit,
    // and a null name counts as empty text.
    const Case cases[] = {
        {"一二三四五六七八九十", nullptr, "一二三四五六七八九十"},
        {"一二三四五六七八九十一", nullptr, "一二三四五六七八九十..."},
        {"abcdefghij", 5, "abcdefghij    5分"},
        {"abcdefghijk", "12", "abcdefghij...    12分"},
        // A character of two units across the tenth is left out whole.
        {"一二三四五六七八九😀", nullptr, "一二三四五六七八九..."},
        {"一二三四五六七八😀", 3, "一二三四五六七八😀    3分"},
        {nullptr, 2, "    2分"},
        {"签到", "", "签到"},
    };
    for (const auto& c : cases) {
        auto activity =
            makeModel<WyxActivity>(json{{"activityName", c.name}, {"activityIntegral", c.points}});
        EXPECT_EQ(WyxPointListCell::nameLine(*activity), c.shown) << c.name.dump();
    }
}

TEST(WyxPointListCellTest, TheIconIdIsOnePathPieceOfTheOpenImageAddress) {
    platform::Settings::shared().set("resourceProxy.openImageAddress",
                                     "http://proxy.example/player/img/open/");
    struct Case {
        const char* id;
        const char* address;
    };
    // Slashes, question marks and hashes in the id are percent-encoded, so "a?b#c" becomes
    // "a%3Fb%23c" and cannot start a new path piece, a query or a fragment.
    const Case cases[] = {
        {"pt01", "http://proxy.example/player/img/open/pt01/resolution/140x66"},
        {"../../home/file/x",
         "http://proxy.example/player/img/open/..%2F..%2Fhome%2Ffile%2Fx/"
         "resolution/140x66"},
        {"a?b#c", "http://proxy.example/player/img/open/a%3Fb%23c/resolution/140x66"},
    };
    for (const auto& c : cases) {
        auto activity = makeModel<WyxActivity>(json{{"activityIcon", c.id}});
        EXPECT_EQ(WyxPointListCell::iconUrl(*activity), c.address) << c.id;
    }
    // These tests have no fixture with a TearDown, so the address set above is dropped here. The
    // checks in the loop are non-fatal, so a mismatch still reaches this line.
    platform::SharedInstances::resetAll();
}

}  // namespace
}  // namespace people::test
