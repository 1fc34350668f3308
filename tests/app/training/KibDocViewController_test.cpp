// The class documents against the demo: one row per attachment that is not a picture, paging by
// the reply's page and the pull-down that replaces the list, a document downloaded and then
// opened with the gateway gone, the preview that cannot show a file, the row that opens its
// topic, and the board's empty text.
#include "app/training/docs/KibDocViewController.h"

#include <gtest/gtest.h>

#include "app/community/model/KibTopic.h"
#include "app/composer/model/KibAttachment.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/MenuManager.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;

namespace {

// The tests push the page onto a navigation stack, let the demo gateway answer this service, then
// read the page's rows, views and requests. The service name keys the recorder that lists the
// calls, the scripted answers that replace the demo's own, and the gate that holds a reply back.
// Pushing the page starts its first load, so an answer or a hold meant for that load has to be in
// place beforehand.
constexpr const char* kTopics = "kib.topic.list";

class KibDocViewControllerTest : public training::test::TrainingPageFixture {
  protected:
    // The preview handler is set through a static function and would outlast the test that
    // installed it, so it is cleared here; otherwise a later test in the same process could find
    // its files refused.
    void TearDown() override {
        platform::DocumentInteractionController::setCanPreviewHandler(nullptr);
        TrainingPageFixture::TearDown();
    }
    // Opened as the class home opens it: by name, the board before the class.
    std::shared_ptr<KibDocViewController> open(const std::string& board) {
        // The registry hands back a general page pointer, and the cast keeps a typed one to the
        // same object. Tests read the rows straight after this call, so it relies on push()
        // returning once the first load has been answered.
        auto made = KibPageRegistry::shared().pageWithClassName(
            "KibDocViewController",
            {{"topicRequestType", board}, {"course", {{"class_id", "c1001"}}}});
        page = std::dynamic_pointer_cast<KibDocViewController>(made);
        push(made);
        return page;
    }
    // Keeps the row order and puts "?" where an attachment has no file name, so a nameless row
    // still counts in a comparison.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& a : page->attachments())
            out.push_back(platform::Json::text(a->fileName()).value_or("?"));
        return out;
    }
    // The call's body is a list of positional arguments: index 1 is the class id and index 3 the
    // paging object. Calls count from 0 and include failed ones; at() throws when the call or the
    // argument is absent, which fails the test.
    json sentPage(std::size_t call) {
        return gateway().recorder().callsOf(kTopics).at(call).bodyJson.at(3);
    }
    // Stays in force for later calls too, until another answer is set or it is removed.
    void answer(json payload) {
        gateway().answers().set(kTopics, demo::ServiceAnswer::withPayload(std::move(payload)));
    }
    static json topic(const std::string& id, json attachments) {
        return {{"topicId", id}, {"topicType", "06"}, {"attachments", std::move(attachments)}};
    }
    static json document(const std::string& name) {
        return {{"attachmentType", "doc"}, {"fileName", name}, {"resourceId", "r-" + name}};
    }
    // The type "image" is what keeps an attachment out of the rows; this one also has no file
    // name.
    static json picture() { return {{"attachmentType", "image"}, {"resourceId", "photo.png"}}; }

    // Shares ownership with the navigation stack, so a test can still read the page after popping
    // it. Each open() replaces it.
    std::shared_ptr<KibDocViewController> page;
};

// The first page's 20 topics of the demo's board "06": the first has two documents and a picture,
// four carry pictures only, the rest one document each.
constexpr std::size_t kFirstPageRows = 2 + 15;

TEST_F(KibDocViewControllerTest, RowsAreTheDocumentsAndTheNextPageIsTheRepliedOnePlusOne) {
    open("06");
    EXPECT_EQ(top()->navigationItem().title(), "");
    ASSERT_EQ(page->attachments().size(), kFirstPageRows);
    // The two lists run in parallel: topics() has one entry per row, not per topic, so a row
    // number finds both the document and the topic it came from.
    ASSERT_EQ(page->topics().size(), kFirstPageRows);
    EXPECT_EQ(names()[0], "教材第1讲 课程讲义.pdf");
    EXPECT_EQ(names()[1], "教材第1讲 参考阅读.docx");
    // Both documents of the first topic open that topic.
    EXPECT_EQ(page->topics()[0], page->topics()[1]);
    EXPECT_EQ(sentPage(0), json({{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}}));
    EXPECT_EQ(gateway().recorder().callsOf(kTopics).at(0).bodyJson.at(1), "c1001");
    EXPECT_FALSE(page->docTable()->reachedTheEnd());

    // Pulled past its end: page 2, four topics of which one has a picture only, and the end.
    ASSERT_TRUE(driver.scrollPastEnd(page->docTable()).ok);
    advance();
    ASSERT_EQ(callsOf(kTopics), 2u);
    EXPECT_EQ(sentPage(1).at("current_page"), 2);
    // The second page is appended: 17 rows plus one from each of its three topics with a document
    // makes 20.
    EXPECT_EQ(page->attachments().size(), kFirstPageRows + 3);
    EXPECT_TRUE(page->docTable()->reachedTheEnd());

    // A pull-down starts again from page 1 and replaces the list.
    page->docTable()->setContentOffset({0, 0});
    ASSERT_TRUE(driver.pullToRefresh(page->docTable()).ok);
    advance();
    ASSERT_EQ(callsOf(kTopics), 3u);
    EXPECT_EQ(sentPage(2).at("current_page"), 1);
    // Back to 17 rows; appending would have given 20 + 17 = 37.
    EXPECT_EQ(page->attachments().size(), kFirstPageRows);
    // The end mark set by page 2 must go with the old rows, because another page follows page 1
    // again.
    EXPECT_FALSE(page->docTable()->reachedTheEnd());
}

TEST_F(KibDocViewControllerTest, ANewLoadCancelsTheOneItReplaces) {
    open("06");
    // Held only after open(), so the first load completes and the two reloads below are the ones
    // left waiting.
    gateway().gate().hold(kTopics, json::array());
    page->loadDataAgain();
    // A copy of the pointer is taken because the next load puts its own request in the page's
    // place for it.
    const auto first = page->getTopicListRequest();
    ASSERT_TRUE(first);
    page->loadDataAgain();
    // Checked without advancing the clock: the cancelling is part of starting the new load, not a
    // later effect of a reply.
    EXPECT_TRUE(first->isCancelled());
    EXPECT_FALSE(page->getTopicListRequest()->isCancelled());
    gateway().gate().releaseAll();
    advance();
    EXPECT_EQ(page->attachments().size(), kFirstPageRows);
}

TEST_F(KibDocViewControllerTest, ADownloadedDocumentOpensWithTheGatewayStopped) {
    open("06");
    // Index paths here are {section, row}, so this is the first document of the first topic.
    auto cell =
        std::dynamic_pointer_cast<KibDocCell>(page->docTable()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->downloadButton()->currentTitle(), "下载");
    ASSERT_TRUE(driver.tapView(cell->downloadButton()).ok);
    advance(2);
    // The row now reads "打开", and the download was counted for the board.
    cell = std::dynamic_pointer_cast<KibDocCell>(page->docTable()->cellForRowAtIndexPath({0, 0}));
    EXPECT_EQ(cell->downloadButton()->currentTitle(), "打开");
    const auto events = platform::AnalyticsClient::shared().eventsNamed("iOS_Download");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].label, "教材");
    // The page remembers the row whose button was pressed.
    EXPECT_EQ(page->downloadIndex()->row, 0);

    // From here nothing can be fetched, so the preview can come only from the file stored by the
    // download.
    demo().stop();
    ASSERT_TRUE(tap("打开"));
    advance();
    ASSERT_TRUE(presented()) << screen();
    EXPECT_TRUE(shows("教材第1讲 课程讲义.pdf")) << screen();
}

TEST_F(KibDocViewControllerTest, AStoredFileThePreviewCannotShowTellsSoForASecondAndAHalf) {
    open("00");
    auto cell =
        std::dynamic_pointer_cast<KibDocCell>(page->docTable()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(driver.tapView(cell->downloadButton()).ok);
    advance(2);
    EXPECT_EQ(platform::AnalyticsClient::shared().eventsNamed("iOS_Download").at(0).label, "资料");
    // Installed after the download has finished, so the refusal affects the opening and not the
    // storing.
    platform::DocumentInteractionController::setCanPreviewHandler(
        [](const std::string&) { return false; });
    ASSERT_TRUE(tap("打开"));
    // Half a second is well inside the message's 1.5 seconds, so the overlay is still there to be
    // read.
    advance(0.5);
    EXPECT_FALSE(presented());
    const auto* overlay = platform::StatusOverlay::current();
    ASSERT_TRUE(overlay && overlay->last());
    EXPECT_EQ(overlay->last()->text, "不能打开该文件");
    EXPECT_EQ(overlay->last()->kind, platform::StatusOverlayKind::Error);
    EXPECT_EQ(overlay->last()->duration, 1.5);
}

TEST_F(KibDocViewControllerTest, ARowOpensItsTopicOnThePagesOwnStackWhenNoDrawerHoldsIt) {
    open("06");
    // Row 1 is the first topic's second document, hence t0601 again; counting rows as topics would
    // have opened the second topic.
    ASSERT_TRUE(driver.selectRow(page->docTable(), {0, 1}).ok);
    advance();
    EXPECT_EQ(madeAs(top()), "KibTopicDetailViewController");
    EXPECT_EQ(argumentsOf(top())["topic"]["topicId"], "t0601");
    const auto* record = KibPageRegistry::shared().recordOf(top());
    // The opened page's link back is a weak pointer, so it is locked before its address is
    // compared with this page's.
    EXPECT_EQ(record->links.listener.lock().get(), static_cast<platform::Object*>(page.get()));
    // Selecting a row moves the remembered index as well, not just pressing its button.
    EXPECT_EQ(page->downloadIndex()->row, 1);
}

TEST_F(KibDocViewControllerTest, EmptyAndOddRepliesShowTheBoardsTextOrTheirOwnRow) {
    struct Case {
        const char* board;
        json reply;
        std::vector<std::string> rows;
        // No value means the empty view must not be on screen.
        std::optional<std::string> empty;
    };
    // In the third case the picture is dropped while the audio attachment stays, as it is not an
    // image. Having no name it reads "?", so three attachments give two rows, in the reply's
    // order.
    const Case cases[] = {
        {"06", {{"items", {topic("t1", {picture(), picture()})}}}, {}, "暂时没有教材哦~"},
        {"00", {{"items", json::array()}}, {}, "暂时没有资料哦~"},
        {"06",
         {{"items",
           {topic("t2", {{{"attachmentType", "audio"}, {"resourceId", "a"}},
                         picture(),
                         document("讲义.pdf")})}}},
         {"?", "讲义.pdf"},
         std::nullopt},
        // Malformed replies: no list at all, a list of the wrong kind.
        {"06", "garbage", {}, "暂时没有教材哦~"},
        {"06", {{"items", "x"}, {"page", 7}}, {}, "暂时没有教材哦~"},
    };
    for (const auto& c : cases) {
        answer(c.reply);
        open(c.board);
        EXPECT_EQ(names(), c.rows) << c.reply.dump();
        // A view that was never made, is hidden, or has been taken off its parent all count as not
        // shown; the first check also guards the other two against null.
        const bool emptyShown =
            page->emptyView() && !page->emptyView()->isHidden() && page->emptyView()->superview();
        EXPECT_EQ(emptyShown, c.empty.has_value()) << c.reply.dump();
        if (c.empty) EXPECT_EQ(page->emptyLabel()->text(), *c.empty) << c.reply.dump();
        // In these cases a single reply ends the list, even when the reply cannot be read as a
        // list.
        EXPECT_TRUE(page->docTable()->reachedTheEnd());
        // The next case must start from the bare root, not on top of this case's page.
        nav->popToRootViewControllerAnimated(false);
        advance();
    }
    // An attachment without a name shows "未知附件" and offers no button.
    answer({{"items", {topic("t3", {{{"attachmentType", "doc"}}})}}});
    open("06");
    auto cell =
        std::dynamic_pointer_cast<KibDocCell>(page->docTable()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "未知附件");
    EXPECT_TRUE(cell->downloadButton()->isHidden());
}

TEST_F(KibDocViewControllerTest, ALostNetworkShowsTheErrorViewWhoseReloadStartsFromPageOne) {
    // Set before opening, so the very first load fails and there are no rows yet.
    gateway().answers().set(kTopics, demo::ServiceAnswer::httpStatus(500));
    open("06");
    ASSERT_TRUE(page->networkErrorView());
    EXPECT_FALSE(page->networkErrorView()->isHidden());
    // With the scripted failure gone the demo's own answer applies again to the reload.
    gateway().answers().remove(kTopics);
    ASSERT_TRUE(tap("重新加载"));
    advance();
    // Call 1 is the reload. It asks for page 1 again, so the failed call did not move the paging
    // on.
    EXPECT_EQ(sentPage(1).at("current_page"), 1);
    EXPECT_EQ(page->attachments().size(), kFirstPageRows);
    EXPECT_TRUE(page->networkErrorView()->isHidden());

    // Any other failure keeps the list and shows nothing.
    gateway().answers().set(kTopics, demo::ServiceAnswer::failure(10004, "服务不存在"));
    page->loadDataAgain();
    advance();
    EXPECT_EQ(page->attachments().size(), kFirstPageRows);
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    // The refreshing state has to end on a failure too, or the list would look as if it were still
    // loading.
    EXPECT_FALSE(page->docTable()->isRefreshing());
}

TEST_F(KibDocViewControllerTest, InTheClassDrawerARowOpensItsTopicOnTheDrawersStack) {
    auto made = KibPageRegistry::shared().pageWithClassName(
        "KibDocViewController", {{"topicRequestType", "00"}, {"course", {{"class_id", "c1001"}}}});
    page = std::dynamic_pointer_cast<KibDocViewController>(made);
    // The drawer is the shared one. The page becomes its centre and the drawer is what gets
    // pushed, so the page is not itself an entry of the navigation stack.
    auto drawer = MenuManager::sharedInstence()->menuController();
    drawer->setCenterViewController(made);
    push(drawer);
    ASSERT_EQ(page->attachments().size(), 2u + 15u);
    ASSERT_TRUE(driver.selectRow(page->docTable(), {0, 0}).ok);
    advance();
    EXPECT_EQ(madeAs(top()), "KibTopicDetailViewController");
    EXPECT_EQ(argumentsOf(top())["topic"]["topicId"], "t0001");
    // Root, drawer and topic detail: the detail went onto the stack that holds the drawer.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

TEST_F(KibDocViewControllerTest, LeavingWhileItLoadsCancelsTheRequest) {
    gateway().gate().hold(kTopics, json::array());
    auto made = KibPageRegistry::shared().pageWithClassName(
        "KibDocViewController", {{"topicRequestType", "06"}, {"course", {{"class_id", "c1001"}}}});
    page = std::dynamic_pointer_cast<KibDocViewController>(made);
    // Pushed directly instead of through open(), because the reply is held and the test has to act
    // while the load is still waiting.
    nav->pushViewController(made, false);
    // Leaving before the request has reached the gate would test a page that had not asked yet.
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    nav->popViewControllerAnimated(false);
    const auto request = page->getTopicListRequest();
    // Both conditions are awaited, so the reply is released only after the page has left its
    // parent and given up the request.
    ASSERT_TRUE(runUntil([&] { return request->isCancelled() && !page->parentViewController(); }));
    gateway().gate().release(kTopics);
    advance();
    EXPECT_TRUE(page->attachments().empty());
    // A handled reply without topics would have brought up the empty view; its absence shows that
    // the late reply was ignored.
    EXPECT_FALSE(page->emptyView());
}

}  // namespace
