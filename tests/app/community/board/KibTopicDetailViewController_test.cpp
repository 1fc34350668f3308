// The class topic detail opened by name as its openers do, against the demo's boards: the topic
// and its reviews, replies with text, voice and a photo, and praise once.
#include "app/community/board/KibTopicDetailViewController.h"

#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "app/community/board/KibTopicCell.h"
#include "app/community/board/KibTopicPraise.h"
#include "app/community/detail/ZoneTopicReplies.h"
#include "app/community/model/KibReview.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/ui/TableView.h"

namespace community::test {
namespace {

using Page = KibTopicDetailViewController;

// The list behind the page: counts the rows it is told to draw again.
class Listener : public platform::Object, public KibTopicDetailViewControllerDelegate {
  public:
    // Answers for the optional callback below; the counts taken from told depend on it being
    // reported as present.
    bool respondsToShouldReload() const override { return true; }
    void topicDetailViewControllerShouldReloadIndexPath(platform::IndexPath path) override {
        told.push_back(path);
    }
    // Paths in the order they arrived. Opening a topic already adds one, so a test that counts
    // later calls clears the list first.
    std::vector<platform::IndexPath> told;
};

class KibTopicDetailTest : public BoardFixture {
  protected:
    // Makes the page through the registry with a bare topic id, so everything else about the topic
    // has to come from the server. Row 3 of section 0 is the list row the page should name when it
    // calls the listener. The result is null when the registry gives no page of this class.
    std::shared_ptr<Page> open(const std::string& topicId) {
        // Each opening gets a new listener, so calls recorded for an earlier page do not mix with
        // those of the next.
        listener = platform::make<Listener>();
        KibPageLinks links;
        links.listener = listener;
        auto page = std::dynamic_pointer_cast<Page>(KibPageRegistry::shared().pageWithClassName(
            Page::kClassName,
            {{"topic", {{"topicId", topicId}}}, {"index", {{"section", 0}, {"row", 3}}}}, links));
        return page ? show(page) : nullptr;
    }
    // A review without an id yields an empty string instead of being skipped, so positions match
    // those in reviews().
    std::vector<std::string> postIds(const Page& page) {
        std::vector<std::string> ids;
        for (const auto& review : page.reviews())
            ids.push_back(platform::Json::text(review->postId()).value_or(""));
        return ids;
    }
    // The fixture owns the listener for as long as the page may call it, because the page links
    // hold it weakly.
    std::shared_ptr<Listener> listener;
};

TEST_F(KibTopicDetailTest, ItShowsTheServersTopicAndItsReviewsTwentyAtATime) {
    auto page = open("t3003");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->topic()->content(), "分享一份学习笔记，大家参考。");
    ASSERT_EQ(page->reviews().size(), 20u);
    EXPECT_FALSE(page->detailTable()->reachedTheEnd());
    // Section 0 holds the topic and section 1 its reviews, which is why later index paths use (0,
    // 0) for the topic and (1, n) for a review.
    EXPECT_EQ(page->detailTable()->numberOfSections(), 2);
    EXPECT_EQ(
        sent("kib.topic.reviewlist").front(),
        json(
            {"10001", "t3003", {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}}}));
    // Calls the table's delegate method directly in place of a scroll to the bottom. The second
    // page brings the remaining 3 of 23 reviews, and that short page marks the end.
    page->pullingTableViewDidStartLoading(*page->detailTable());
    advance();
    EXPECT_EQ(page->reviews().size(), 23u);
    EXPECT_TRUE(page->detailTable()->reachedTheEnd());
    // The list is told after every page of reviews, with the row it gave.
    ASSERT_EQ(listener->told.size(), 2u);
    EXPECT_EQ(listener->told[0], platform::IndexPath::indexPathForRow(3, 0));
}

TEST_F(KibTopicDetailTest, TextRepliesAreCountedInUnitsAndSentToTheClassService) {
    auto page = open("t3002");
    ASSERT_NE(page, nullptr);
    // Read before replying, since a sent reply raises the count on this same topic object.
    const auto count = platform::Json::integer(page->topic()->reviewCount()).value_or(0);
    // Four Chinese characters are 12 bytes but 4 units, so the refusal shows that bytes are not
    // what counts. Five units are accepted further down. The return value tells the caller whether
    // the text was taken.
    EXPECT_FALSE(page->inputViewInputText("四个字啊"));
    EXPECT_EQ(overlays().back(), std::string(ZoneTopicReplies::kTooShortText) + " 1.5s");
    EXPECT_FALSE(page->inputViewInputText(std::string(10001, 'a')));
    EXPECT_EQ(overlays().back(), std::string(ZoneTopicReplies::kTooLongText) + " 1.5s");
    // Both refusals happen before anything is sent to the server.
    EXPECT_TRUE(sent("kib.topic.review").empty());

    EXPECT_TRUE(page->inputViewInputText("五个字的话"));
    advance();
    ASSERT_EQ(sent("kib.topic.review").size(), 1u);
    const auto payload = sent("kib.topic.review").back();
    EXPECT_EQ(payload[0], "10001");
    EXPECT_EQ(payload[1], "t3002");
    EXPECT_EQ(payload[2]["content"], "五个字的话");
    EXPECT_EQ(payload[2]["hasAttachment"], false);
    EXPECT_EQ(payload[2]["creator"]["userId"], "10001");
    // Fields that only matter for display stay out of the payload.
    EXPECT_FALSE(payload[2].contains("canDelete"));
    EXPECT_EQ(overlays().back(), "回复成功 1s");
    EXPECT_EQ(page->topic()->reviewCount(), count + 1);
    // The new review goes to the end of the list under the id the server gave it.
    EXPECT_EQ(postIds(*page).back(), "t3002-p1");
    EXPECT_TRUE(sent("kib.v2.topic.review_addtid").empty());
}

TEST_F(KibTopicDetailTest, VoiceAndPhotoRepliesUploadFirstAndAFailedUploadSendsNothing) {
    auto page = open("t3002");
    ASSERT_NE(page, nullptr);
    // The length travels as the text "3000" and ends up unchanged as the attachment's desc.
    page->inputViewEndRecordingWithPath(platform::ProgramTree::path("/demo/data/files/voice.mp3"),
                                        "3000");
    advance();
    ASSERT_EQ(sent("kib.topic.review").size(), 1u);
    auto review = sent("kib.topic.review").back()[2];
    EXPECT_EQ(review["hasAttachment"], true);
    EXPECT_EQ(review["attachment"]["attachmentType"], "audio");
    EXPECT_EQ(review["attachment"]["desc"], "3000");
    EXPECT_TRUE(review["attachment"]["resourceId"].is_string());
    // A voice reply has no text, and its content is sent as null rather than as an empty string.
    EXPECT_TRUE(review["content"].is_null());

    page->pickedImageWithImagePath(platform::ProgramTree::path("/demo/data/photos/IMG_0001.png"));
    advance();
    ASSERT_EQ(sent("kib.topic.review").size(), 2u);
    EXPECT_EQ(sent("kib.topic.review").back()[2]["attachment"]["attachmentType"], "image");

    // A photo the upload cannot read: its error replaces the busy text, nothing is sent.
    page->pickedImageWithImagePath("/nonexistent/photo.jpg");
    // Checked before the loop runs, while the upload has not yet reported its failure.
    EXPECT_EQ(overlays().back(), "请稍候...");
    advance();
    EXPECT_EQ(sent("kib.topic.review").size(), 2u);
    const auto& last = platform::StatusOverlay::current()->history().back();
    EXPECT_EQ(last.kind, platform::StatusOverlayKind::Error);
    EXPECT_NE(last.text, "请稍候...");
}

TEST_F(KibTopicDetailTest, APraiseCountsOnceAndASecondTapSaysItWasPraised) {
    auto page = open("t3004");
    ASSERT_NE(page, nullptr);
    const auto votes = platform::Json::integer(page->topic()->voteCount()).value_or(0);
    // Drops the call made while opening, so that the count below covers the praise alone.
    listener->told.clear();
    page->topicCellPraiseTopicAtIndexPath(platform::IndexPath::indexPathForRow(0, 0));
    // The second tap comes before the first is answered, so voted is still false at this point. It
    // must not cause a second request.
    page->topicCellPraiseTopicAtIndexPath(platform::IndexPath::indexPathForRow(0, 0));
    advance();
    EXPECT_EQ(sent("kib.topic.vote"), std::vector<json>{json({"10001", "t3004"})});
    EXPECT_EQ(overlays().back(), "赞成功 1.5s");
    EXPECT_EQ(page->topic()->voted(), true);
    EXPECT_EQ(page->topic()->voteCount(), votes + 1);
    // The cell is fetched from the table after the answer, which shows that the row itself was
    // redrawn and not just the topic changed.
    auto cell = std::dynamic_pointer_cast<KibTopicCell>(
        page->detailTable()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->footerView()->isPraised());
    EXPECT_EQ(listener->told.size(), 1u);

    // Now the answer is in and the topic is voted, so this tap ends in a message without a
    // request.
    page->topicCellPraiseTopicAtIndexPath(platform::IndexPath::indexPathForRow(0, 0));
    advance();
    EXPECT_EQ(overlays().back(), std::string(KibTopicPraise::kAlreadyPraised) + " 1.5s");
    EXPECT_EQ(sent("kib.topic.vote").size(), 1u);
    // The demo keeps the praise: the topic reads praised when opened again.
    EXPECT_EQ(open("t3004")->topic()->voted(), true);
}

TEST_F(KibTopicDetailTest, AReviewTapAddressesTheReplyToItsAuthor) {
    auto page = open("t3001");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(postIds(*page), (std::vector<std::string>{"p5001", "p5002"}));
    // Row 1 of section 1 is the second review, p5002. The reply name must come from that review
    // and not from the topic's author.
    page->tableView_didSelectRowAtIndexPath(*page->detailTable(),
                                            platform::IndexPath::indexPathForRow(1, 1));
    EXPECT_EQ(page->replies().currentReplyName(), "王芳");
}

}  // namespace
}  // namespace community::test
