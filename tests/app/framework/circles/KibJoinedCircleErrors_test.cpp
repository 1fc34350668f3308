/*
 * Checks how the joined-circles page recovers from a failed refresh and from an empty list: each
 * test plants an answer for the service, then removes it so that the next request gets the usual
 * rows.
 */
#include <gtest/gtest.h>

#include "JoinedCirclesFixture.h"
#include "demo/gateway/ServiceAnswer.h"

namespace {

using joined::test::JoinedCirclesTest;
using joined::test::kService;

TEST_F(JoinedCirclesTest, AnUnansweredRefreshShowsTheErrorViewWhoseReloadBringsTheRowsBack) {
    open(platform::make<KibJoinedCicleViewController>(), 1);
    ASSERT_TRUE(shows("新任干部培训班"));

    gateway().answers().set(kService, demo::ServiceAnswer::httpStatus(503));
    ASSERT_TRUE(driver.pullToRefresh(page->tableView()));
    pass(0.2);
    EXPECT_TRUE(shows("重新加载"));
    EXPECT_EQ(headerText(), "正在刷新...") << "an error does not end the pull";
    EXPECT_TRUE(page->tableView()->isRefreshing());

    gateway().answers().remove(kService);
    ASSERT_TRUE(driver.tap("重新加载"));
    pass(0.2);
    EXPECT_FALSE(shows("重新加载"));
    EXPECT_TRUE(shows("新任干部培训班"));
    // The successful reload is what ends the pull begun earlier, so header, refreshing flag and
    // inset are back at rest only now.
    EXPECT_EQ(headerText(), "下拉刷新");
    EXPECT_FALSE(page->tableView()->isRefreshing());
    EXPECT_EQ(page->tableView()->contentInset(), platform::EdgeInsets{});
    // The opening, the failed pull and the reload make three requests; showing the error view
    // sends none by itself.
    EXPECT_EQ(sent().size(), 3u);
}

TEST_F(JoinedCirclesTest, AnEmptyListSaysSoUntilARefreshBringsRows) {
    gateway().answers().set(kService, demo::ServiceAnswer::withPayload(nlohmann::json::array()));
    open(platform::make<KibJoinedCicleViewController>(), 0);
    EXPECT_TRUE(shows("还没加入"));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);

    gateway().answers().remove(kService);
    ASSERT_TRUE(driver.pullToRefresh(page->tableView()));
    pass(0.2);
    EXPECT_FALSE(shows("还没加入"));
    EXPECT_TRUE(shows("党建业务交流"));
}

}  // namespace
