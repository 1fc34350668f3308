/*
 * Drives the topic search page through its own controls inside the drawer, then checks the
 * requests sent and the topics shown. The set-up puts a topic page in the drawer and opens the
 * search by the drawer's button, so each test starts with the search page open. Requests are
 * answered while the loop runs, so advance() has to come between an action and the checks on it.
 * The page holds two keywords, the one in the bar and the one saved by the last search, which can
 * differ.
 */
#include "app/community/pages/ZoneSearchTopicViewController.h"

#include <gtest/gtest.h>

#include "CommunityPageFixture.h"
#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/pages/ZoneTopicViewController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "platform/ui/Button.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"

namespace community::test {
namespace {

class ZoneSearchTopicTest : public CommunityPageFixture {
  protected:
    void SetUp() override {
        CommunityPageFixture::SetUp();
        drawer = platform::make<WyxCircleHomeDrawerController>();
        screen = platform::make<ZoneTopicViewController>();
        drawer->setCenterViewController(screen);
        ZoneMenuManager::shared()->setMenuController(drawer);
        show(drawer);
        drawer->didSearchButtonClicked();
        advance();
        search = screen->searchTopicVC();
        ASSERT_NE(search, nullptr);
    }
    // As a person does: a tap on the bar, the keyword and the search key.
    void press(const std::string& keyword) {
        // Tapping and typing do not clear the bar, so a test that presses a second keyword empties
        // the bar first.
        ASSERT_TRUE(driver.tapView(search->searchBar()->searchField()));
        ASSERT_TRUE(driver.type(keyword + "\n"));
        advance();
    }
    // Gives each search as keyword@page, in the order sent: a first page for "第" reads "第@1".
    std::vector<std::string> keywordsSent() {
        std::vector<std::string> keywords;
        for (const auto& payload : sent("kib.v2.topic.searchbywords_nocount"))
            keywords.push_back(payload[4].get<std::string>() + "@" +
                               std::to_string(payload[5]["current_page"].get<long long>()));
        return keywords;
    }
    std::shared_ptr<WyxCircleHomeDrawerController> drawer;
    std::shared_ptr<ZoneTopicViewController> screen;
    std::shared_ptr<ZoneSearchTopicViewController> search;
};

TEST_F(ZoneSearchTopicTest, AnEmptyKeywordAsksNothingAndBlanksAreSearched) {
    press("");
    EXPECT_EQ(overlays().back(), "请输入关键字 1.5s");
    EXPECT_TRUE(keywordsSent().empty());
    // A single blank is not trimmed away as empty: it goes out as " @1" and finds one topic.
    press(" ");
    search->searchBar()->setText("");
    EXPECT_EQ(keywordsSent(), std::vector<std::string>{" @1"});
    EXPECT_EQ(idsOf(search->topics()), std::vector<std::string>{"zt5009"});
    search->searchBar()->setText("");
    press("没有这个词");
    ASSERT_NE(search->emptyView(), nullptr);
    EXPECT_FALSE(search->emptyView()->isHidden());
}

TEST_F(ZoneSearchTopicTest, LaterPagesAskWithTheSavedKeywordAndTheReloadWithTheBar) {
    press("第");
    EXPECT_EQ(search->topics().size(), 20u);
    EXPECT_EQ(search->searchText(), "第");
    // The bar changes without the search key, so the saved keyword stays "第" and page 2 adds its
    // 20 topics to the first 20.
    search->searchBar()->setText("案例");
    search->pullingTableViewDidStartLoading(*search->topicTable());
    advance();
    EXPECT_EQ(search->topics().size(), 40u);
    EXPECT_EQ(search->searchText(), "第");
    // The reload reads the bar instead and starts again at page 1, hence "案例@1".
    search->loadDataAgain();
    advance();
    EXPECT_EQ(keywordsSent(), (std::vector<std::string>{"第@1", "第@2", "案例@1"}));
    // The same key press again replaces the list.
    search->searchBar()->setText("");
    press("第");
    // A count of 20, not more, shows that the old topics were dropped.
    EXPECT_EQ(search->topics().size(), 20u);
}

TEST_F(ZoneSearchTopicTest, TheKeywordIsMatchedAsTypedAndFeaturedResultsAreCards) {
    press("C++");
    ASSERT_EQ(idsOf(search->topics()), std::vector<std::string>{"zt5009"});
    EXPECT_NE(driver.screen().find("C++"), std::string::npos);
    search->searchBar()->setText("");
    press("案例");
    ASSERT_FALSE(search->topics().empty());
    EXPECT_EQ(search->topics()[0]->isGreat(), true);
}

TEST_F(ZoneSearchTopicTest, ATapOnTheMaskCancelsAndResetsTheDrawersSearchButton) {
    EXPECT_TRUE(drawer->isSearchSelected());
    ASSERT_TRUE(driver.tapView(search->bgView()));
    advance();
    EXPECT_TRUE(search->view()->isHidden());
    EXPECT_FALSE(drawer->isSearchSelected());
    EXPECT_EQ(search->searchBar()->text(), "");
}

}  // namespace
}  // namespace community::test
