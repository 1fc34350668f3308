/*
 * Checks the page base class WyxTemplateViewController through NewerPage, a subclass that notes
 * which hooks run. The fixture pushes such a page on the inherited navigation stack, and the tests
 * then call its view and error methods and look at what the screen shows. They cover the build
 * order, the empty and network error views, the two ways a failed request is shown, and the
 * removal of observers when a page is released.
 */
#include "app/framework/base/WyxTemplateViewController.h"

#include <gtest/gtest.h>

#include "TemplatePage.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TableView.h"

namespace {

using Views = TemplateStatusViews;

// Notes each build hook in the order it runs and counts reloads. The back button is asked for in
// initNav(), so the one left item the tests find also shows that the hook ran.
class NewerPage : public WyxTemplateViewController {
  public:
    void initNav() override {
        steps.push_back("nav");
        setLeftBarButtonBack();
    }
    void initData() override { steps.push_back("data"); }
    void initView() override { steps.push_back("view"); }
    void reloadData() override { ++reloads; }

    std::vector<std::string> steps;
    int reloads = 0;
};

class WyxTemplatePageTest : public TemplatePageTest {
  protected:
    void SetUp() override {
        // Has to come first, since it provides the `nav` that the page is pushed on.
        TemplatePageTest::SetUp();
        page = platform::make<NewerPage>();
        nav->pushViewController(page, false);
        settleScreen();
    }
    // A list whose header is refreshing.
    std::shared_ptr<platform::TableView> refreshingList() {
        auto list = std::make_shared<platform::TableView>(page->view()->bounds());
        list->setMj_header(std::make_shared<platform::RefreshNormalHeader>());
        page->view()->addSubview(list);
        list->mj_header()->beginRefreshing();
        settleScreen();
        // Makes sure the header really is refreshing; otherwise a later check that it has stopped
        // would prove nothing.
        EXPECT_TRUE(list->mj_header()->isRefreshing());
        return list;
    }
    static OrvRequestError failure(long long code, const char* message) {
        OrvRequestError error;
        error.setMessageCode(code);
        error.setMessage(message);
        return error;
    }

    std::shared_ptr<NewerPage> page;
};

TEST_F(WyxTemplatePageTest, BuildsNavThenDataThenViewsBeforeTheMakerReturns) {
    auto made = platform::make<NewerPage>();
    // The exact list also shows that each hook runs once, all of them within make().
    EXPECT_EQ(made->steps, (std::vector<std::string>{"nav", "data", "view"}));
    EXPECT_EQ(made->navigationItem().leftBarButtonItems().size(), 1u);
    EXPECT_EQ(made->view()->backgroundColor(), platform::Color::colorWithRed(0.925, 0.925, 0.945));
}

TEST_F(WyxTemplatePageTest, TheEmptyViewSaysThereIsNoContent) {
    // Shown first, so that the empty view has something to replace.
    page->showNetworkErrorView();
    page->showEmptyView();
    EXPECT_TRUE(shows(WyxTemplateViewController::kNoContent));
    EXPECT_FALSE(shows(Views::kNetworkHeadline));
    // The empty view takes the page view's frame, while the network error view below is compared
    // with its bounds. The two differ once the page view's origin is not zero.
    EXPECT_EQ(page->emptyView()->frame(), page->view()->frame());
    page->showEmptyViewWithTitle("暂无评论");
    EXPECT_TRUE(shows("暂无评论"));
    page->removeEmptyView();
    EXPECT_FALSE(shows("暂无评论"));
}

TEST_F(WyxTemplatePageTest, TheReloadButtonReloadsTheData) {
    page->showNetworkErrorView();
    EXPECT_EQ(page->networkErrorView()->frame(), page->view()->bounds());
    ASSERT_TRUE(driver.tap(Views::kReloadTitle));
    EXPECT_EQ(page->reloads, 1);
    page->removeNetworkErrorView();
    EXPECT_FALSE(shows(Views::kNetworkHeadline));
}

TEST_F(WyxTemplatePageTest, ATransportFailureShowsTheNetworkErrorViewAndNoMessage) {
    auto list = refreshingList();
    // Code -123456 is handled as a transport failure: the full network error view appears and the
    // message is held back. The list's refresh has to end all the same.
    page->handleRequestError(failure(-123456, "网络连接不可用，请稍后重试"), list);
    settleScreen();
    EXPECT_TRUE(shows(Views::kNetworkHeadline));
    EXPECT_FALSE(shows("网络连接不可用，请稍后重试"));
    EXPECT_FALSE(list->mj_header()->isRefreshing());
}

TEST_F(WyxTemplatePageTest, AnyOtherFailureShowsItsMessageAndHidesTheNetworkErrorView) {
    // Already up before the failure, so the test can see that an answer with another code takes it
    // down.
    page->showNetworkErrorView();
    auto list = refreshingList();
    page->handleRequestError(failure(10001, "课程不存在"), list);
    EXPECT_TRUE(shows("课程不存在"));
    EXPECT_FALSE(shows(Views::kNetworkHeadline));
    settleScreen();
    EXPECT_FALSE(list->mj_header()->isRefreshing());
    // A page without a list passes null: there is no header to stop, and the message is still
    // shown.
    page->handleRequestError(failure(10002, "无权限"), nullptr);
    EXPECT_TRUE(shows("无权限"));
}

TEST_F(WyxTemplatePageTest, AReleasedPageLeavesNoObserverBehind) {
    auto& center = platform::NotificationCenter::defaultCenter();
    int heard = 0;
    {
        auto other = platform::make<NewerPage>();
        // Registered by the test on the page's behalf, so the clean-up on release has to cover
        // observers that the page did not add itself.
        center.addObserver(other.get(), "KibSomethingChanged", nullptr,
                           [&heard](const platform::Notification&) { ++heard; });
        center.post("KibSomethingChanged");
    }
    // The post inside the block was heard and this one must not be, which gives 1 and not 2.
    center.post("KibSomethingChanged");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(center.observerCount("KibSomethingChanged"), 0u);
}

}  // namespace
