// The content page of an account on the demo: the stored articles paged three at a time, the
// welcome row, the menu bar and what its items open, and the shared menu retries.
#include "app/message/pages/WyxSubscribeContentViewController.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/views/WyxSubscribeMenuView.h"
#include "app/message/views/WyxSubscribeSubMenuView.h"
#include "app/message/views/WyxTopLoadMoreHeader.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using demo::ServiceAnswer;
using Action = WyxSubscribeContentViewController::MenuAction;

TEST(WyxSubscribeContentMenu, AnItemOpensByItsTypeAndAddress) {
    const struct {
        long long type;
        const char* articleId;
        const char* url;
        Action action;
    } cases[] = {
        {1, "a9001", "", Action::Article},
        {1, "", "http://x", Action::None},
        {2, "", "kib://jump?id='inner'", Action::AppLink},
        {2, "", "http://127.0.0.1/a", Action::WebPage},
        {2, "", "https://127.0.0.1/a", Action::WebPage},
        {2, "", "www.example.org", Action::WebPage},
        {2, "", "mailto:a@b", Action::None},
        {2, "", "", Action::None},
        {2, "a9001", "ftp://x", Action::None},
        {0, "a9001", "http://x", Action::None},
        {3, "a9001", "http://x", Action::None},
    };
    for (const auto& c : cases) {
        WyxSubscriptionMenu menu;
        menu.setContentType(c.type);
        menu.setArticleId(c.articleId);
        menu.setUrl(c.url);
        EXPECT_EQ(WyxSubscribeContentViewController::actionFor(menu), c.action)
            << c.type << " " << c.articleId << " " << c.url;
    }
}

class WyxSubscribeContentTest : public MessagePageFixture {
  protected:
    static constexpr const char* kMenu = "kib.subscribe.subscribe_menu_info";
    static constexpr const char* kClick = "kib.subscribe.menu_click_record";

    void SetUp() override {
        MessagePageFixture::SetUp();
        WyxSubscribeContentViewController::resetMenuRetries();
    }
    // The account's content page as the message pages open it.
    std::shared_ptr<WyxSubscribeContentViewController> open(const std::string& id,
                                                            const std::string& name) {
        auto subscription = std::make_shared<WyxSubscription>();
        subscription->setSubscribeId(id);
        subscription->setSubscribeName(name);
        auto made = KibPageRegistry::shared().pageWithClassName(
            WyxSubscribeContentViewController::kClassName,
            {{"subscription", KibMessageReading::wireFormOf(*subscription)}});
        auto page = std::dynamic_pointer_cast<WyxSubscribeContentViewController>(made);
        EXPECT_TRUE(page);
        push(made);
        return page;
    }
    // s8001's three stored articles and, when asked, two older ones.
    void storeArticles(int older) {
        storeTimeline(
            [](const nlohmann::json& m) { return m["x"].value("subscribeId", "") == "s8001"; });
        KibMessageDatabase::Messages more;
        for (int i = 0; i < older; ++i) {
            auto wire = demoMessage("m7503");
            wire["i"] = "m75o" + std::to_string(i);
            wire["x"]["articleId"] = "a95" + std::to_string(i);
            wire["x"]["articleTitle"] = "旧文章" + std::to_string(i);
            wire["x"]["title"] = "旧文章" + std::to_string(i);
            wire["e"] = wire["e"].get<long long>() - 86400000LL * (i + 1);
            more.push_back(message(wire));
        }
        if (!more.empty()) ASSERT_TRUE(db()->insertMessages(more));
    }
    static std::vector<std::string> rows(const WyxSubscribeContentViewController& page) {
        std::vector<std::string> out;
        for (const auto& row : page.subscriptions()) {
            out.push_back(row->welcome() ? "welcome"
                                         : platform::Json::text(row->articleId()).value_or(""));
        }
        return out;
    }
    std::shared_ptr<WyxTopLoadMoreHeader> header(const WyxSubscribeContentViewController& page) {
        return std::dynamic_pointer_cast<WyxTopLoadMoreHeader>(page.tableView()->mj_header());
    }
    void pagesOf(int older, const std::vector<std::string>& first,
                 const std::vector<std::string>& pulled);
    void pull(WyxSubscribeContentViewController& page) {
        driver.pullToRefresh(page.tableView());
        advance();
    }
};

// Opens s8001 with `older` articles stored beyond the demo's three, and pulls twice.
void WyxSubscribeContentTest::pagesOf(int older, const std::vector<std::string>& first,
                                      const std::vector<std::string>& pulled) {
    storeArticles(older);
    auto page = open("s8001", "培训中心通知");
    EXPECT_EQ(page->navigationItem().title(), "培训中心通知");
    EXPECT_EQ(rows(*page), first);
    EXPECT_NE(header(*page)->state(), platform::RefreshState::NoMoreData);
    // Opened towards its end, where the newest article is.
    EXPECT_GT(page->tableView()->contentOffset().y, 0);
    pull(*page);
    EXPECT_EQ(rows(*page), pulled);
    EXPECT_EQ(header(*page)->state(), platform::RefreshState::NoMoreData);
    EXPECT_EQ(header(*page)->stateLabel()->text(), "已经加载完了");
    EXPECT_TRUE(header(*page)->arrowView()->isHidden());
    // Pulling again loads nothing.
    pull(*page);
    EXPECT_EQ(rows(*page), pulled);
}

TEST_F(WyxSubscribeContentTest, ExactlyThreeArticlesGetTheWelcomeRowOnTheFirstPull) {
    pagesOf(0, {"a9003", "a9002", "a9001"}, {"welcome", "a9003", "a9002", "a9001"});
}

TEST_F(WyxSubscribeContentTest, FiveArticlesGetTheOlderTwoAndTheWelcomeRowOnTheFirstPull) {
    pagesOf(2, {"a9003", "a9002", "a9001"}, {"welcome", "a951", "a950", "a9003", "a9002", "a9001"});
}

TEST_F(WyxSubscribeContentTest, AnAccountWithoutArticlesShowsOnlyItsWelcomeAndItsHistory) {
    auto page = open("s8003", "党建学习园地");
    EXPECT_EQ(rows(*page), std::vector<std::string>{"welcome"});
    EXPECT_EQ(header(*page)->state(), platform::RefreshState::NoMoreData);
    EXPECT_TRUE(shows("欢迎关注\"党建学习园地\"")) << screen();
    // No menu: no bar, the list reaches the bottom.
    EXPECT_EQ(page->menuView(), nullptr);
    EXPECT_EQ(page->tableView()->frame().maxY(), page->view()->bounds().height());
    ASSERT_TRUE(tap("查看历史消息"));
    EXPECT_EQ(madeAs(top()), "WyxSubscribeHistoryViewController");
    EXPECT_EQ(argumentsOf(top())["subscription"]["subscribeId"], "s8003");
}

TEST_F(WyxSubscribeContentTest, TheMenuBarSpreadsItsItemsAndEachOpensWhatItNames) {
    storeArticles(0);
    auto page = open("s8001", "培训中心通知");
    auto bar = page->menuView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->frame().height(), 50);
    EXPECT_EQ(page->tableView()->frame().maxY(), bar->frame().minY());
    const double width = bar->bounds().width();
    std::vector<platform::Rect> buttons;
    for (const auto& part : bar->subviews()) buttons.push_back(part->frame());
    ASSERT_EQ(buttons.size(), 2u);
    // Two halves with a hairline between them and below the bar's top.
    EXPECT_DOUBLE_EQ(buttons[0].width(), (width - 0.5) / 2);
    EXPECT_DOUBLE_EQ(buttons[1].minX(), buttons[0].maxX() + 0.5);
    EXPECT_DOUBLE_EQ(buttons[1].maxX(), width);
    EXPECT_DOUBLE_EQ(buttons[0].minY(), 0.5);

    ASSERT_TRUE(tap("选课指南"));
    EXPECT_EQ(madeAs(top()), "WyxSubscribeDetailViewController");
    EXPECT_EQ(argumentsOf(top())["articleId"], "a9002");
    ASSERT_EQ(callsOf(kClick), 1u);
    EXPECT_EQ(gateway().recorder().callsOf(kClick)[0].bodyJson,
              nlohmann::json::array({"s8001", kUser, 1, "培训中心通知", "m1"}));
    nav->popViewControllerAnimated(false);
    advance();

    // The sub-menu: four rows of the bar's height above it.
    ASSERT_TRUE(tap("更多"));
    auto submenu = bar->currentSubmenuView();
    ASSERT_TRUE(submenu);
    EXPECT_EQ(submenu->frame().height(), 200);
    EXPECT_EQ(submenu->frame().maxY(), bar->frame().minY());
    ASSERT_TRUE(tap("联系我们"));
    EXPECT_EQ(top(), page.get());
    EXPECT_EQ(callsOf(kClick), 2u);
    ASSERT_TRUE(tap("学习平台"));
    EXPECT_EQ(madeAs(top()), "ZoneHomePageImgViewController");
    EXPECT_EQ(argumentsOf(top())["urlString"], "www.example.org/study");
    // Leaving the page closed the sub-menu; tapping the open item closes it too.
    nav->popViewControllerAnimated(false);
    advance();
    EXPECT_EQ(bar->currentSubmenuView(), nullptr);
    ASSERT_TRUE(tap("更多"));
    EXPECT_TRUE(bar->currentSubmenuView());
    ASSERT_TRUE(tap("更多"));
    EXPECT_EQ(bar->currentSubmenuView(), nullptr);
}

TEST_F(WyxSubscribeContentTest, FiveFailedMenuRequestsAreTheLastRepeatedInTheRun) {
    gateway().answers().set(kMenu, ServiceAnswer::failure(96000, "menu down"));
    auto page = open("s8001", "培训中心通知");
    advance(3);
    EXPECT_EQ(callsOf(kMenu), 5u);
    EXPECT_EQ(WyxSubscribeContentViewController::menuRetriesUsed(), 4);
    EXPECT_TRUE(overlays().empty() || overlays().back().find("menu down") == std::string::npos);
    nav->popViewControllerAnimated(false);
    advance();
    open("s8002", "安全生产之窗");
    advance(3);
    EXPECT_EQ(callsOf(kMenu), 6u);
}

TEST_F(WyxSubscribeContentTest, TheInformationPageEntersBackToTheContentPage) {
    auto page = open("s8001", "培训中心通知");
    page->rightButtonClicked();
    advance();
    EXPECT_EQ(madeAs(top()), "WyxSubscribeInfoViewController");
    ASSERT_TRUE(tap("进入订阅号"));
    EXPECT_EQ(top(), page.get());
}

TEST_F(WyxSubscribeContentTest, AMenuThatIsNoDictionaryGivesNoBar) {
    gateway().answers().set(kMenu, ServiceAnswer::withPayload("menu"));
    auto page = open("s8001", "培训中心通知");
    EXPECT_EQ(page->menuView(), nullptr);
    EXPECT_EQ(callsOf(kMenu), 1u);
}

}  // namespace
}  // namespace message::test
