// The featured topic's page and its comments driven as a person does, against the demo and its
// community site: opened from the featured list, the server's page with its links, the social
// bar, and the comments with a reply and a deletion.
#include "app/community/detail/ZoneGreatDetailViewController.h"

#include <gtest/gtest.h>

#include "../pages/CommunityPageFixture.h"
#include "app/community/detail/ZoneGreatCommentViewController.h"
#include "app/community/pages/ZoneGreatTopicViewController.h"
#include "app/community/views/WyxCircleSocialView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "demo/community/CommunitySite.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/web/WebView.h"

namespace community::test {
namespace {

using GreatDetailPage = ZoneGreatDetailViewController;

// Opens the featured topic's page from its list and checks the three things it joins: the server's
// web page with its links, the social bar, and the comments on a page of their own. Link decisions
// are asked of the page directly through tapped(), while top() shows what a link opened. The list
// is kept so that a test can pop the page and see which counts reached it.
class ZoneGreatDetailTest : public CommunityPageFixture {
  protected:
    // The featured list's first card (zt5001) opened as a tap opens it.
    std::shared_ptr<GreatDetailPage> openFromList() {
        list = show(platform::make<ZoneGreatTopicViewController>());
        EXPECT_TRUE(
            driver.selectRow(list->topicTable(), platform::IndexPath::indexPathForRow(0, 0)));
        advance();
        auto page = std::dynamic_pointer_cast<GreatDetailPage>(nav->viewControllers().back());
        EXPECT_NE(page, nullptr);
        return page;
    }
    platform::ViewController* top() { return nav->topViewController(); }
    // True means the web view may load the address itself. False covers both a refused link and
    // one the page opens elsewhere, so callers also look at top() to tell the two apart.
    bool tapped(GreatDetailPage& page, const std::string& address) {
        return page.templateWebViewShouldStartLoadWithRequest(
            platform::URLRequest::requestWithURL(address),
            platform::WebViewNavigationType::LinkClicked);
    }
    std::shared_ptr<ZoneGreatTopicViewController> list;
};

TEST_F(ZoneGreatDetailTest, TheServersPageOfTheTopicLoadsOnceTheDetailHasCome) {
    auto page = openFromList();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(KibPageRegistry::shared().madePages().back().className,
              "ZoneGreatDetailModifiedViewController");
    EXPECT_EQ(sent("kib.v2.topic.particulars_topic").back(), json({"10001", "zt5001"}));
    const auto address = platform::Settings::shared().string("circle.address") +
                         "/kib/topic/student/to_great_topic_content_page/zt5001/";
    // Fatal, because the request is dereferenced in the next check; it is there only once the page
    // has an address to load.
    ASSERT_TRUE(page->redirectRequest());
    EXPECT_EQ(page->redirectRequest()->URL, address);
    EXPECT_NE(driver.screen().find("话题 zt5001"), std::string::npos) << driver.screen();
    // The bar: 7 praises, the detail's 23 reviews, 1 collect.
    EXPECT_EQ(page->socialView()->praiseCount(), 7);
    // The count comes from the detail and is the same 23 the ordinary detail page shows for this
    // topic.
    EXPECT_EQ(page->socialView()->commentCount(), 23);
    EXPECT_EQ(page->navigationItem().title(), "详情");
    EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
}

TEST_F(ZoneGreatDetailTest, ALinkOpensTheAppWidePageTheRouterOrNothing) {
    auto page = openFromList();
    ASSERT_NE(page, nullptr);
    // Loads the page makes itself are let through.
    EXPECT_TRUE(page->templateWebViewShouldStartLoadWithRequest(
        platform::URLRequest::requestWithURL("tel:1"), platform::WebViewNavigationType::Other));
    // A refused link must do nothing at all: the web view does not load it and no other page is
    // pushed.
    for (const char* refused : {"tel:010-12345678", "file:///etc/hosts", "httpx://a"}) {
        EXPECT_FALSE(tapped(*page, refused)) << refused;
        advance();
        EXPECT_EQ(top(), page.get()) << refused;
    }
    // A web address of the demo's own, so following it needs no outside network.
    const auto secure = demo().addressSetting("sso.address") + "/";
    EXPECT_FALSE(tapped(*page, secure));
    advance();
    auto* web = dynamic_cast<ZoneHomePageImgViewController*>(top());
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->urlString(), secure);
    // Back to the featured page, whose web content holds the link tapped next.
    nav->popViewControllerAnimated(false);
    advance();

    // The app link names a topic of the circle: the router opens it there.
    KibPageRegistry::shared().clearMadePages();
    ASSERT_TRUE(driver.webLink("相关话题"));
    advance(2);
    bool routed = false;
    // All records are searched, as the link need not make just one page. The class is compared
    // first because at() throws for a page made without a topic argument.
    for (const auto& record : KibPageRegistry::shared().madePages())
        routed = routed || (record.className == "ZoneCommonTopicDetailViewController" &&
                            record.arguments.at("topic")["topicId"] == "zt5001");
    EXPECT_TRUE(routed);
}

TEST_F(ZoneGreatDetailTest, PraiseAndCollectCountOnceAndTheListHearsAsThePageGoes) {
    auto page = openFromList();
    ASSERT_NE(page, nullptr);
    // The bar's indexes are 0 for praise, 1 for comments and 2 for collect. The second praise
    // comes before the first is answered and has to be dropped, so 7 becomes 8 and is not taken
    // back.
    page->socialViewClickedAtIndex(0);
    page->socialViewClickedAtIndex(0);
    page->socialViewClickedAtIndex(2);
    advance();
    EXPECT_EQ(sent("kib.v2.topic.vote_on_date").size(), 1u);
    EXPECT_EQ(page->socialView()->praiseCount(), 8);
    EXPECT_TRUE(page->socialView()->isPraised());
    EXPECT_EQ(page->socialView()->collectCount(), 2);
    nav->popViewControllerAnimated(false);
    advance();
    // The list is brought up to date when the page is popped, without loading again.
    EXPECT_EQ(list->topics()[0]->voteCount(), 8);
    EXPECT_EQ(list->topics()[0]->collected(), true);
}

TEST_F(ZoneGreatDetailTest, ACommentAddedRaisesTheCountAndADeletionLeavesTheSection) {
    auto page = openFromList();
    ASSERT_NE(page, nullptr);
    page->socialViewClickedAtIndex(1);
    advance();
    auto comments =
        std::dynamic_pointer_cast<ZoneGreatCommentViewController>(nav->viewControllers().back());
    ASSERT_NE(comments, nullptr);
    EXPECT_EQ(comments->navigationItem().title(), "评论");
    // The comment page asks with the circle it got along with the topic.
    EXPECT_EQ(sent("kib.v2.topic.reviewlist_addtid").back()[2], "c1001");
    EXPECT_EQ(comments->reviews().size(), 20u);

    // Two characters are below the minimum, so the text is refused before anything is sent.
    EXPECT_FALSE(comments->inputViewInputText("太短"));
    EXPECT_TRUE(comments->inputViewInputText("精华话题写得真好"));
    advance();
    EXPECT_EQ(comments->zoneTopic()->reviewCount(), 24);
    // 23 + 1 = 24. The bar of the page underneath follows at once, while the comments are still on
    // top.
    EXPECT_EQ(page->socialView()->commentCount(), 24);
    // The new review is on the second page; pulled up, it can be deleted there.
    comments->pullingTableViewDidStartLoading(*comments->detailTable());
    advance();
    // 20 from the first page and 4 from the second, the new review being the last of them.
    ASSERT_EQ(comments->reviews().size(), 24u);
    // Row 23 is the 24th review. This page has no topic row, so its reviews are in section 0 and
    // not in section 1 as on the ordinary detail.
    comments->reviewCellDeleteButtonClickedAtIndexPath(platform::IndexPath::indexPathForRow(23, 0));
    ASSERT_TRUE(driver.answerAlert("删除"));
    advance();
    EXPECT_EQ(sent("kib.v2.topic.delreply").back(), json({"zt5001", "zt5001-p1"}));
    EXPECT_EQ(comments->reviews().size(), 23u);
    // The deletion lowers the topic's count as well as the loaded rows, both from 24 to 23.
    EXPECT_EQ(comments->zoneTopic()->reviewCount(), 23);

    nav->popViewControllerAnimated(false);
    advance();
    EXPECT_EQ(top(), page.get());
}

TEST_F(ZoneGreatDetailTest, PresentedItHasDoneWhichCloses) {
    auto root = show(platform::make<platform::ViewController>());
    // isPresent tells the page that it was presented on its own, which gives it the button to
    // close itself.
    auto made = KibPageRegistry::shared().pageWithClassName(
        "ZoneGreatDetailViewController",
        {{"zoneTopic", {{"topicId", "zt5007"}}}, {"isPresent", true}});
    auto page = std::dynamic_pointer_cast<GreatDetailPage>(made);
    ASSERT_NE(page, nullptr);
    root->presentViewController(platform::make<JixNavigationController>(made), false, nullptr);
    advance();
    // Made without a list, the page uses the plain detail service.
    EXPECT_EQ(sent("kib.v2.topic.particulars").back(), json({"10001", "zt5007"}));
    ASSERT_TRUE(driver.tap("完成"));
    advance();
    // The button closes the whole navigation controller that was presented, not just the page
    // inside it.
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// Going to the background while reading a pushed featured topic closes only what was presented
// on its own: here nothing, so the screen that pushed it stays.
TEST_F(ZoneGreatDetailTest, TheBackgroundLeavesAPushedPageAndTheScreenUnderIt) {
    auto root = show(platform::make<platform::ViewController>());
    auto screen =
        platform::make<JixNavigationController>(platform::make<platform::ViewController>());
    root->presentViewController(screen, false, nullptr);
    advance();
    // Made without isPresent, unlike in the test before: this is what marks the page as pushed.
    auto made = KibPageRegistry::shared().pageWithClassName(
        "ZoneGreatDetailViewController", {{"zoneTopic", {{"topicId", "zt5007"}}}});
    screen->pushViewController(made, false);
    advance();
    // root did the presenting, but it sits inside nav, and nav reports the presented screen as its
    // own. Checked before the notification, so that the same check afterwards proves nothing was
    // closed.
    ASSERT_EQ(nav->presentedViewController(), screen);
    ASSERT_EQ(screen->topViewController(), made.get());
    platform::NotificationCenter::defaultCenter().post(GreatDetailPage::kDismissNotification);
    advance();
    EXPECT_EQ(nav->presentedViewController(), screen);
    // The pushed page has to stay on top as well: it is neither dismissed nor popped.
    EXPECT_EQ(screen->topViewController(), made.get());
}

}  // namespace
}  // namespace community::test
