// The class board's posting page driven against the in-process demo: its checks, the uploads of
// its photos and the post on either board.
#include "app/community/posting/KibCreateTopicViewController.h"

#include <gtest/gtest.h>

#include "PostingPageFixture.h"
#include "app/community/model/KibTopic.h"
#include "platform/net/Reachability.h"

namespace community::test {
namespace {

using Page = KibCreateTopicViewController;

// Counts the success reports, so a test can tell one report from none or from two.
class BoardListener : public platform::Object, public KibCreateTopicViewControllerDelegate {
  public:
    void createTopicViewControllerCreateTopicSuccess() override { ++successes; }
    int successes = 0;
};

class KibCreateTopicTest : public PostingPageFixture {
  protected:
    // Opens the page for one fixed course on the given board. In these tests board "96" posts with
    // isPost false and board "99" with isPost true.
    std::shared_ptr<Page> openBoard(const std::string& board, const KibPageLinks& links = {}) {
        return open<Page>(Page::kClassName, {{"courseId", "c1001"}, {"topicRequestType", board}},
                          links);
    }
    // In each payload, item 0 is the user's id, item 1 the course's id and item 2 the topic
    // itself.
    std::vector<json> posts() { return sent("kib.topic.post"); }
};

TEST_F(KibCreateTopicTest, TextAlonePostsAtOnceAndTellsTheList) {
    auto listener = std::make_shared<BoardListener>();
    KibPageLinks links;
    links.listener = listener;
    auto page = openBoard("96", links);
    EXPECT_TRUE(page->textView()->isFirstResponder());
    // No tap comes first: the text view is already first responder when the page opens, so the
    // typed text lands there.
    ASSERT_TRUE(driver.type("论坛里的一句话"));
    tapPost(*page);
    advance();
    ASSERT_EQ(posts().size(), 1u);
    const auto payload = posts()[0];
    EXPECT_EQ(payload[0], "10001");
    EXPECT_EQ(payload[1], "c1001");
    EXPECT_EQ(payload[2]["content"], "论坛里的一句话");
    EXPECT_EQ(payload[2]["isPost"], false);
    EXPECT_EQ(payload[2]["hasAttachment"], false);
    EXPECT_EQ(payload[2]["creator"]["userId"], "10001");
    EXPECT_TRUE(payload[2].value("attachments", json::array()).empty());
    // Without photos there is nothing to upload, so the post does not wait for the pipeline.
    EXPECT_TRUE(page->pipeline()->uploadRequests().empty());
    EXPECT_EQ(listener->successes, 1);
    EXPECT_TRUE(shown("发布成功 1.5s"));
    // A successful post also takes the page off the stack and leaves the one beneath it on top.
    EXPECT_EQ(nav->topViewController(), root.get());
}

TEST_F(KibCreateTopicTest, FiveHundredUnitsPostAndOneMoreIsRefused) {
    auto page = openBoard("96");
    // 501 units, one over the limit. The refusal comes before any request, and the page is ready
    // again afterwards, so the same page can post the shortened text below.
    page->textView()->setText(std::string(500, 'x') + "y");
    tapPost(*page);
    advance();
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(overlays().back(), "内容过长，不能超过500字 1.5s");
    EXPECT_TRUE(page->isRequestFinished());
    // Exactly 500 units still pass: the limit is inclusive.
    page->textView()->setText(std::string(500, 'x'));
    tapPost(*page);
    advance();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0][2]["content"], std::string(500, 'x'));
}

TEST_F(KibCreateTopicTest, NothingToPostIsRefusedAndPhotosAlonePostOnTheBroadcastBoard) {
    auto page = openBoard("99");
    tapPost(*page);
    advance();
    EXPECT_EQ(overlays().back(), "内容不能为空 1.5s");
    // One photo is enough to make the topic postable; the content then goes out as an empty
    // string.
    page->setPhotoPath(photoFile(1, 800, 600));
    EXPECT_FALSE(page->photosView()->isHidden());
    tapPost(*page);
    advance();
    ASSERT_EQ(posts().size(), 1u);
    const auto topic = posts()[0][2];
    EXPECT_EQ(topic["isPost"], true);
    EXPECT_EQ(topic["content"], "");
    ASSERT_EQ(topic["attachments"].size(), 1u);
    // The description holds width and height at half the photo's size: 800 by 600 gives "400_300".
    EXPECT_EQ(topic["attachments"][0]["desc"], "400_300");
    // Looking the id up in the proxy's store ties the posted attachment to a file that was really
    // uploaded.
    auto stored = proxy().store().get(topic["attachments"][0]["resourceId"].get<std::string>());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->resourceType, "6");
}

TEST_F(KibCreateTopicTest, AFailedUploadPostsNothingAndTheNextTapUploadsAllAgain) {
    auto page = openBoard("96");
    ASSERT_TRUE(driver.type("三张"));
    std::vector<std::string> names;
    for (int i = 1; i <= 3; ++i) {
        const auto path = photoFile(i, 100, 100);
        // Each call adds a photo after the earlier ones; it does not replace them.
        page->setPhotoPath(path);
        names.push_back(nameOf(path));
    }
    // The proxy picks out an upload by its file name, which is why the names were collected. Only
    // the next upload of the second photo fails, so the same photo goes through on the second tap.
    proxy().failNextUploadOf(names[1]);
    tapPost(*page);
    advance();
    EXPECT_TRUE(posts().empty());
    EXPECT_EQ(overlays().back(), "上传图片失败,请稍后再试 1.5s");
    EXPECT_TRUE(page->isRequestFinished());
    tapPost(*page);
    advance();
    ASSERT_EQ(posts().size(), 1u);
    // Two attempts with three photos leave three requests here, not six: the count does not add up
    // over the attempts.
    EXPECT_EQ(page->pipeline()->uploadRequests().size(), 3u);
    const auto posted = posts()[0][2]["attachments"];
    for (const auto& attachment : posted)
        EXPECT_TRUE(attachment.contains("resourceId")) << attachment;
}

TEST_F(KibCreateTopicTest, OfflineTheAttemptEndsWithTheTransportTextAndTheDraftPostsOnceLater) {
    auto page = openBoard("96");
    ASSERT_TRUE(driver.type("车上写好的通知"));
    for (int i = 1; i <= 2; ++i) page->setPhotoPath(photoFile(i, 100, 100));
    // The status is set after the photos are in place, so the network is missing only for the post
    // itself.
    platform::net::Reachability::shared()->setStatus(platform::net::NetworkStatus::NotReachable);
    tapPost(*page);
    advance();
    EXPECT_TRUE(posts().empty());
    // The network's words, not the server's refusal, and no busy page; the draft stays.
    ASSERT_FALSE(overlays().empty());
    EXPECT_EQ(overlays().back(), "网络连接不可用，请稍后重试 1.5s");
    EXPECT_TRUE(page->isRequestFinished());
    EXPECT_EQ(page->textView()->text(), "车上写好的通知");
    EXPECT_EQ(page->photosView()->photos().size(), 2u);

    platform::net::Reachability::shared()->setStatus(
        platform::net::NetworkStatus::ReachableViaWiFi);
    tapPost(*page);
    tapPost(*page);  // the second tap while the first runs sends nothing more
    advance();
    ASSERT_EQ(posts().size(), 1u);
    EXPECT_EQ(posts()[0][2]["content"], "车上写好的通知");
    EXPECT_EQ(posts()[0][2]["attachments"].size(), 2u);
    // A longer run of the loop gives a late duplicate time to show up before the posts are counted
    // again.
    advance(3);
    EXPECT_EQ(posts().size(), 1u);
}

TEST_F(KibCreateTopicTest, AnUploadAnsweredAfterLeavingPostsNothing) {
    auto page = openBoard("96");
    const auto path = photoFile(1, 100, 100);
    page->setPhotoPath(path);
    // The gate keeps the answer to this photo's upload back until release() is called with the
    // same name.
    proxy().uploadGate().hold(nameOf(path), json::array());
    tapPost(*page);
    // Leaving must happen while the upload is under way, so the test goes on only once the gate
    // reports one waiting upload.
    runUntil([&] { return proxy().uploadGate().waiting() == 1; });
    nav->popViewControllerAnimated(false);
    advance();
    // The answer now reaches a page that has been popped. The local pointer still keeps the page
    // alive, so its state can be read afterwards.
    proxy().uploadGate().release(nameOf(path));
    advance();
    EXPECT_TRUE(posts().empty());
    EXPECT_TRUE(page->isRequestFinished());
}

TEST_F(KibCreateTopicTest, NinePhotosRefuseTheCameraAndTheEmojiKeyboardToggles) {
    auto page = openBoard("96");
    // Nine photos fill the page. The first tool button must then refuse at once instead of
    // offering a tenth.
    for (int i = 0; i < 9; ++i) page->setPhotoPath(photoFile(i, 50, 50));
    ASSERT_TRUE(driver.tapView(page->toolView()->subviews()[0]));
    EXPECT_EQ(overlays().back(), "图片不能超过9张 1.5s");
    // The third tool button both shows and hides the emoji keyboard, so it is tapped twice.
    const auto emoji = page->toolView()->subviews()[2];
    ASSERT_TRUE(driver.tapView(emoji));
    advance();
    EXPECT_TRUE(page->emojiView()->isAppeared());
    ASSERT_TRUE(driver.tapView(emoji));
    advance();
    EXPECT_FALSE(page->emojiView()->isAppeared());
}

}  // namespace
}  // namespace community::test
