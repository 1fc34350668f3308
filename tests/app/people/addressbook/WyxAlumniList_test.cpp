// The class address book and its search on the demo: the sort keys, one member request, the
// three orders and the server's groups, a late sort never winning over a newer one, the
// restricted class and the lost network, and the name search.
#include <gtest/gtest.h>

#include "AddressBookFixture.h"
#include "app/framework/controls/WyxPopUpView.h"
#include "app/people/addressbook/WyxAlumniArrangement.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/people/addressbook/WyxAlumniListCell.h"
#include "app/people/addressbook/WyxAlumniListViewController.h"
#include "app/people/addressbook/WyxAlumniSearchResultController.h"
#include "app/people/addressbook/WyxAlumniSortKey.h"
#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebImageManager.h"

namespace people::test {
namespace {

using nlohmann::json;
using Users = std::vector<std::shared_ptr<KibUser>>;

std::vector<std::string> namesOf(const Users& users) {
    std::vector<std::string> names;
    for (const auto& user : users) names.push_back(platform::Json::text(user->name()).value_or(""));
    return names;
}

TEST(WyxAlumniSortKeyTest, EveryUnitGivesItsInitialAndOthersOutsideTheTableGiveHash) {
    const std::pair<json, std::string> cases[] = {
        {"张三", "ZS"},
        {"Li Lei", "LI LEI"},
        {"3M中国", "3MZG"},
        {"é", "#"},
        {"Émile", "#MILE"},
        {"北京", "BJ"},
        {"Beijing", "BEIJING"},
        {"", ""},
        {nullptr, ""},
        {12, "12"},
        {"😀", "##"},
    };
    for (const auto& [text, key] : cases) {
        EXPECT_EQ(WyxAlumniSortKey::initialsKeyOf(text), key) << text.dump();
        // A key is always text that can be written out.
        EXPECT_NO_THROW(json(key).dump());
    }
}

TEST(WyxAlumniSortKeyTest, TheRegionOrderComparesPlainKeysProvinceFirstThenCity) {
    const Users users = {
        makeModel<KibUser>(json{{"name", "张三"}, {"province", "北京"}, {"city", "北京"}}),
        makeModel<KibUser>(json{{"name", "Li Lei"}, {"province", "北京"}, {"city", "Beijing"}}),
        makeModel<KibUser>(json{{"name", "无地址"}}),
        makeModel<KibUser>(json{{"name", "LILY"}, {"province", "广东"}, {"city", "广州"}}),
        makeModel<KibUser>(json{{"name", "Zhang Shan"}, {"province", "广东"}, {"city", "深圳"}}),
    };
    auto entries = WyxAlumniArrangement::keyed(users, WyxAlumniSortKey::kRegion);
    WyxAlumniArrangement::sort(entries, WyxAlumniSortKey::kRegion);
    std::vector<std::string> order;
    for (const auto& entry : entries)
        order.push_back(platform::Json::text(entry.user->name()).value_or(""));
    // No region first; BEIJING before BJ (E before J); GZ before SZ within GD.
    EXPECT_EQ(order, (std::vector<std::string>{"无地址", "Li Lei", "张三", "LILY", "Zhang Shan"}));
    EXPECT_EQ(users[1]->sortFirstLetter(), "BJ");
    EXPECT_EQ(users[1]->sortSecondLetter(), "BEIJING");
    // Another order's keys replace them, and the region's come back with it.
    users[1]->setCompanyName("华为");
    WyxAlumniArrangement::keyed(users, WyxAlumniSortKey::kCompany);
    EXPECT_EQ(users[1]->sortFirstLetter(), "HW");
    WyxAlumniArrangement::keyed(users, WyxAlumniSortKey::kRegion);
    EXPECT_EQ(users[1]->sortFirstLetter(), "BJ");
}

TEST(WyxAlumniListCellTest, TheAddressTextKeepsTheSeparatorOfEachPartThatIsThere) {
    const std::pair<json, std::string> cases[] = {
        {{{"province", "广东"}, {"city", "深圳"}}, "广东·深圳·"},
        {{{"province", "广东"}, {"city", "深圳"}, {"area", "南山区"}}, "广东·深圳·南山区"},
        {{{"city", "深圳"}, {"area", "南山区"}}, "深圳·南山区"},
        {{{"area", "南山区"}}, "南山区"},
        {json::object(), ""},
    };
    for (const auto& [fields, text] : cases) {
        EXPECT_EQ(WyxAlumniListCell::addressText(*makeModel<KibUser>(fields)), text)
            << fields.dump();
    }
    EXPECT_EQ(WyxAlumniListViewController::rowHeightFor(80), 125);
    EXPECT_EQ(WyxAlumniListViewController::rowHeightFor(125), 125);
    EXPECT_EQ(WyxAlumniListViewController::rowHeightFor(130), 131);
}

TEST(WyxAlumniSearchTest, TheNameFilterIgnoresCaseAndKnowsNoPinyin) {
    Users users;
    for (const char* name : {"Li Lei", "LILY", "李雷", "Zsolt", "张三"}) {
        users.push_back(makeModel<KibUser>(json{{"name", name}}));
    }
    users.push_back(makeModel<KibUser>(json{{"province", "北京"}}));  // no name
    users.push_back(nullptr);
    EXPECT_EQ(namesOf(WyxAlumniSearchResultController::matching(users, "li")),
              (std::vector<std::string>{"Li Lei", "LILY"}));
    EXPECT_EQ(namesOf(WyxAlumniSearchResultController::matching(users, "张")),
              (std::vector<std::string>{"张三"}));
    EXPECT_TRUE(WyxAlumniSearchResultController::matching(users, "").empty());
    EXPECT_TRUE(WyxAlumniSearchResultController::matching(users, "ls").empty());
}

class WyxAlumniListTest : public AddressBookFixture {
  protected:
    WyxAlumniListViewController* open(const std::string& classId, long long role = 1) {
        auto page = platform::make<WyxAlumniListViewController>();
        page->setCourse(course(classId, role));
        return push(page);
    }
    ::testing::AssertionResult sortBy(const std::string& title) {
        auto result = done(driver.tap("排序"));
        if (!result) return result;
        return done(driver.selectRow(title));
    }
    ::testing::AssertionResult search(WyxAlumniListViewController& page, const std::string& text) {
        auto result = done(driver.tapView(page.searchController()->searchBar()->searchField()));
        if (!result) return result;
        return done(driver.type(text));
    }
};

TEST_F(WyxAlumniListTest, OneRequestBringsTheWholeClassInRegionOrder) {
    auto* page = open("c1005");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navigationItem().title(), "通讯录");
    const auto calls = sent(kMembers);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0],
              (json{kUser,
                    "c1005",
                    "",
                    {{"page_size", 10000}, {"current_page", 1}, {"total_size", nullptr}}}));
    const auto names = namesOf(page->users());
    ASSERT_EQ(names.size(), 11u);
    // Those without a province come first, in the server's order; then 北京 with Beijing
    // (BEIJING) before 北京 (BJ), ...; 广东's 广州 before 深圳.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"陈晓", "李明", "Émile", "Li Lei", "张三", "王五"}));
    EXPECT_FALSE(page->searchController()->searchBar()->isHidden());
    EXPECT_TRUE(shows("北京·Beijing·朝阳区")) << screen();
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath({0, 0}).height(), 125);
    // Avatars are cached under their whole address, so addresses that end alike stay apart.
    const std::string address = "http://127.0.0.8/avatar/10001/middle_1.jpg";
    EXPECT_EQ(platform::WebImageManager::sharedManager().cacheKeyForURL(address), address);
}

TEST_F(WyxAlumniListTest, CompanyAndDepartmentOrdersAndTheServersGroups) {
    auto* page = open("c1005");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(sortBy("公司排序"));
    const auto byCompany = namesOf(page->users());
    // 3M中国 (3MZG), ABC, abc, 阿里巴巴 (ALBB), 招商银行 (ZSYH) after 中国银行 (ZGYH).
    // No company first; 3MZG; ABC and abc share their key and keep the region order; ALBB;
    // SDLGS; ZGYH before ZSYH.
    EXPECT_EQ(byCompany,
              (std::vector<std::string>{"Émile", "赵六", "LILY", "Zsolt", "Li Lei", "陈晓", "李明",
                                        "张三", "李雷", "王五", "Zhang Shan"}));
    ASSERT_TRUE(sortBy("部门排序"));
    EXPECT_EQ(page->users().front()->organizationName(), nullptr);

    ASSERT_TRUE(sortBy("分组排序"));
    EXPECT_EQ(overlays().front(), "busy 获取分通讯录中");
    EXPECT_EQ(sent(kGroups).back(), (json{"c1005", kUser}));
    EXPECT_EQ(page->tableView()->numberOfSections(), 2);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(1), 3);
    EXPECT_TRUE(shows("第二小组")) << screen();
}

TEST_F(WyxAlumniListTest, AClassWithoutGroupsSaysSo) {
    auto* page = open("c1001", 4);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(sortBy("分组排序"));
    EXPECT_EQ(overlays().back(), "error 没有分组数据");
    EXPECT_EQ(page->tableView()->numberOfSections(), 0);
}

TEST_F(WyxAlumniListTest, QuickModeChangesEndInTheLastModesOrderWhateverOrderTheSortsFinishIn) {
    auto* page = open("c1005");
    ASSERT_NE(page, nullptr);
    // The sorts wait here and finish newest first, as a busy worker may let them.
    struct Held {
        std::function<WyxAlumniArrangement::Entries()> sort;
        std::function<void(WyxAlumniArrangement::Entries)> back;
    };
    std::vector<Held> held;
    page->arrangement().setRunner([&held](auto sort, auto back) {
        held.push_back({std::move(sort), std::move(back)});
    });
    ASSERT_TRUE(sortBy("地域排序"));
    ASSERT_TRUE(sortBy("公司排序"));
    ASSERT_TRUE(sortBy("部门排序"));
    ASSERT_EQ(held.size(), 3u);
    const auto before = namesOf(page->users());
    held[2].back(held[2].sort());
    const auto byDepartment = namesOf(page->users());
    held[0].back(held[0].sort());
    held[1].back(held[1].sort());
    EXPECT_EQ(namesOf(page->users()), byDepartment);
    EXPECT_NE(byDepartment, before);
    // And the group mode leaves a sort still under way without effect.
    ASSERT_TRUE(sortBy("公司排序"));
    ASSERT_TRUE(sortBy("分组排序"));
    held[3].back(held[3].sort());
    EXPECT_EQ(namesOf(page->users()), byDepartment);
}

TEST_F(WyxAlumniListTest, AModeWhoseRowsNeverComeLeavesTheRowsAndTheMarkedModeAsTheyWere) {
    auto* page = open("c1005");
    ASSERT_NE(page, nullptr);
    gateway().answers().set(kGroups, demo::ServiceAnswer::httpStatus(500));
    ASSERT_TRUE(sortBy("分组排序"));
    EXPECT_EQ(page->selectIndex(), WyxAlumniSortKey::kRegion);
    EXPECT_EQ(page->popUpView()->selectedIndex(), WyxAlumniSortKey::kRegion);
    auto& table = *page->tableView();
    ASSERT_EQ(table.numberOfSections(), 1);
    // Every row the table reported is still there to be read.
    table.scrollToRowAtIndexPath({0, 10}, platform::TableViewScrollPosition::Bottom, false);
    advance();
    ASSERT_NE(table.cellForRowAtIndexPath({0, 10}), nullptr);

    // A group answer landing after another order was asked for changes nothing.
    gateway().answers().remove(kGroups);
    gateway().gate().hold(kGroups, json::array());
    auto pick = [this](const std::string& title) {
        ASSERT_TRUE(driver.tap("排序").ok);
        platform::RunLoop::main().runFor(0.5);
        ASSERT_TRUE(driver.selectRow(title).ok);
        for (int i = 0; i < 20; ++i) {
            platform::WorkQueue::drainAll();
            platform::RunLoop::main().runFor(0.1);
        }
    };
    auto runUntil = [](const std::function<bool()>& reached) {
        for (int i = 0; i < 400 && !reached(); ++i) {
            platform::WorkQueue::drainAll();
            platform::RunLoop::main().runFor(0.1);
            platform::RunLoop::main().runUntilIdle(0.05);
        }
        return reached();
    };
    pick("分组排序");
    ASSERT_TRUE(runUntil([this] { return gateway().gate().waiting() == 1; }));
    pick("公司排序");
    ASSERT_TRUE(runUntil([page] { return page->selectIndex() == WyxAlumniSortKey::kCompany; }));
    gateway().gate().release(kGroups);
    ASSERT_TRUE(done(platform::DriverResult::done("released")));
    EXPECT_EQ(page->selectIndex(), WyxAlumniSortKey::kCompany);
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.numberOfRowsInSection(0), 11);
}

TEST_F(WyxAlumniListTest, SearchResultsChangeWithTheirTableOnlyOnceSorted) {
    auto* page = open("c1005");
    ASSERT_NE(page, nullptr);
    const auto& results = page->resultsPage();
    std::vector<std::function<void()>> held;
    results->arrangement().setRunner(
        [&held](auto sort, auto back) { held.push_back([sort, back] { back(sort()); }); });
    ASSERT_TRUE(search(*page, "li"));
    ASSERT_FALSE(held.empty());
    // Until the sort is back the table and its rows are the old ones (none).
    EXPECT_TRUE(results->searchUsers().empty());
    EXPECT_EQ(results->tableView()->numberOfRowsInSection(0), 0);
    for (auto& step : held) step();
    held.clear();
    ASSERT_EQ(namesOf(results->searchUsers()), (std::vector<std::string>{"Li Lei", "LILY"}));
    ASSERT_EQ(results->tableView()->numberOfRowsInSection(0), 2);
    // A narrower text whose sort is still away: a tap opens the member the row shows.
    ASSERT_TRUE(done(driver.type("ly")));
    EXPECT_EQ(results->tableView()->numberOfRowsInSection(0), 2);
    ASSERT_TRUE(done(driver.selectRow(results->tableView(), {0, 0})));
    auto* detail = dynamic_cast<WyxAlumniDetailViewController*>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->user()->name(), "Li Lei");
}

TEST_F(WyxAlumniListTest, ARestrictedClassClosesThePageAndALostNetworkShowsTheErrorView) {
    auto* page = open("c1002", 4);
    EXPECT_EQ(page, nullptr);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(overlays().back(), "error 抱歉 ，本培训班通讯录仅限认证用户查阅！");

    gateway().answers().set(kMembers, demo::ServiceAnswer::httpStatus(500));
    page = open("c1005");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->networkErrorView(), nullptr);
    EXPECT_FALSE(page->networkErrorView()->isHidden());
    EXPECT_TRUE(page->users().empty());
    EXPECT_TRUE(page->searchController()->searchBar()->isHidden());
    gateway().answers().remove(kMembers);
    page->loadDataAgain();
    ASSERT_TRUE(done(platform::DriverResult::done("reload")));
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    EXPECT_EQ(page->users().size(), 11u);
}

TEST_F(WyxAlumniListTest, TheSearchFindsNamesInRegionOrderAndOpensOnTheListsNavigation) {
    auto* page = open("c1005");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(sortBy("分组排序"));
    ASSERT_TRUE(search(*page, "li"));
    const auto& results = page->resultsPage();
    EXPECT_EQ(results->selectIndex(), 0u);
    // LILY (广东) after Li Lei (北京): region order, also in the group mode.
    EXPECT_EQ(namesOf(results->searchUsers()), (std::vector<std::string>{"Li Lei", "LILY"}));
    EXPECT_EQ(results->users().size(), 11u);
    ASSERT_TRUE(done(driver.selectRow(results->tableView(), {0, 0})));
    auto* detail = dynamic_cast<WyxAlumniDetailViewController*>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->user()->name(), "Li Lei");
}

}  // namespace
}  // namespace people::test
