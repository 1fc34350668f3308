// The class board list driven through its opener's arguments against the demo's boards: the
// cached forum page, paging, the bottom bar by board and role, praise and the quick voice post.
#include "app/community/board/KibTopicViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "BoardFixture.h"
#include "app/community/board/KibTopicCell.h"
#include "app/community/board/KibTopicDetailViewController.h"
#include "app/composer/KibVoiceInputView.h"
#include "app/composer/social/KibHeadIcon.h"
#include "app/composer/social/KibSocialView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "demo/gateway/CallGate.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/SqliteDatabase.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace community::test {
namespace {

using TopicPage = KibTopicViewController;

// Splits opening in two: make gives the page as built from its arguments, where cached topics can
// be seen, and open also shows it so that the first answer is in. Board "96" is the forum, which
// uses the cache, and "99" is the broadcast board, which does not.
class KibTopicListTest : public BoardFixture {
  protected:
    // The page as its opener makes it, before the first answer.
    std::shared_ptr<TopicPage> make(const std::string& classId, const std::string& board,
                                    long long role = 0) {
        KibPageArguments arguments{{"courseId", classId}, {"topicRequestType", board}};
        // Role 0 leaves the argument out altogether, so the cases with role 0 stand for an opener
        // that gives no role.
        if (role) arguments["userRoleCode"] = role;
        return std::dynamic_pointer_cast<TopicPage>(
            KibPageRegistry::shared().pageWithClassName(TopicPage::kClassName, arguments));
    }
    std::shared_ptr<TopicPage> open(const std::string& classId, const std::string& board,
                                    long long role = 0) {
        return show(make(classId, board, role));
    }
    // Sends the disappearing calls by hand without taking the page off the stack. The cache checks
    // rely on this, as the first page is written back when the page is left.
    static void leave(TopicPage& page) {
        page.viewWillDisappear(false);
        page.viewDidDisappear(false);
    }
    // A real file, because the upload has to read it. The failure cases pass a path that does not
    // exist instead.
    static std::string voiceClip() {
        return platform::ProgramTree::path("/demo/data/files/voice.mp3");
    }
};

TEST_F(KibTopicListTest, TheForumOpensFromAFilledCacheAndWritesItsFirstPageBack) {
    fillCache("c1001", {"old1", "old2"});
    // A second class in the same database, there to show that writing one class leaves the others
    // alone.
    fillCache("c1002", {"other"});
    auto page = make("c1001", "96");
    ASSERT_NE(page, nullptr);
    // The cached page shows before any answer; the answer replaces it, not merged.
    EXPECT_EQ(idsOfTopics(page->topics()), (std::vector<std::string>{"old1", "old2"}));
    show(page);
    ASSERT_EQ(page->topics().size(), 20u);
    EXPECT_EQ(idsOfTopics(page->topics()).front(), "t3001");
    EXPECT_EQ(sent("kib.topic.list").back(),
              json({"10001",
                    "c1001",
                    "96",
                    {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}}}));
    // Loads the 4 topics of page 2, so that the cache check below can tell the first page from the
    // whole list.
    page->pullingTableViewDidStartLoading(*page->topicTable());
    advance();
    EXPECT_EQ(page->topics().size(), 24u);
    EXPECT_TRUE(page->topicTable()->reachedTheEnd());

    // Although 24 topics are loaded, only t3001 to t3020 are kept. The next opening therefore
    // starts from one page and can page on from there.
    leave(*page);
    const auto kept = cached("c1001");
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front(), "t3001");
    EXPECT_EQ(kept.back(), "t3020");
    EXPECT_EQ(cached("c1002"), std::vector<std::string>{"other"});
    // The next opening shows the written page at once.
    EXPECT_EQ(make("c1001", "96")->topics().size(), 20u);
}

TEST_F(KibTopicListTest, ADamagedCacheRowCountsAsNoCacheAndNoOtherRowIsLost) {
    fillCache("c1001", {"old1"});
    fillCache("c1002", {"other"});
    {
        // The second connection lives in its own block, so it is closed before the page reads the
        // cache.
        auto db = platform::SqliteDatabase::open(KibClassDataBase::sharedDatabase()->dbPath());
        ASSERT_NE(db, nullptr);
        // Overwrites the stored topics with bytes that cannot be unpacked, while the row and its
        // course id stay in place.
        ASSERT_TRUE(db->run("update topics set topics = ? where courseId = ?",
                            {std::string("\x01not an archive\xff"), std::string("c1001")}));
    }
    auto page = make("c1001", "96");
    // The damaged row must read as an empty list, not stop the page from opening.
    EXPECT_TRUE(page->topics().empty());
    show(page);
    EXPECT_EQ(page->topics().size(), 20u);
    leave(*page);
    // Leaving the page replaces the damaged content with a good first page, and the row of c1002
    // is still there.
    EXPECT_EQ(cached("c1001").size(), 20u);
    EXPECT_EQ(cached("c1002"), std::vector<std::string>{"other"});
}

// Leaving while another connection holds the file: the page goes at once, its first page waits
// for the lock off the main thread and lands when the lock is let go, and nothing is moved aside.
TEST_F(KibTopicListTest, LeavingWhileTheCacheIsHeldLosesNeitherThePageNorItsFirstPage) {
    fillCache("c1001", {"old1"});
    auto page = open("c1001", "96");
    ASSERT_EQ(page->topics().size(), 20u);
    auto database = KibClassDataBase::sharedDatabase();
    // Ten seconds give the write-back time to wait out the lock held below instead of failing on a
    // busy file.
    database->setBusyTimeoutMilliseconds(10000);
    const std::string file = database->dbPath();
    auto held = platform::SqliteDatabase::open(file);
    ASSERT_NE(held, nullptr);
    // An exclusive transaction keeps other connections from writing until it ends. It changes
    // nothing itself, so the commit below only lets the lock go.
    ASSERT_TRUE(held->exec("begin exclusive"));
    // A weak pointer sees whether the page is destroyed without keeping it alive.
    std::weak_ptr<TopicPage> gone = page;
    leave(*page);
    // The window and the navigation stack also own the page, so both are released before the
    // test's own pointer.
    window.reset();
    nav.reset();
    page.reset();
    // Checked while the lock is still held: a write that ran on the main thread would block here,
    // and one that held on to the page would keep it from expiring.
    EXPECT_TRUE(gone.expired());
    ASSERT_TRUE(held->commit());
    held.reset();
    const auto kept = cached("c1001");
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front(), "t3001");
    // A .damaged file would mean that a busy database had been taken for a broken one and moved
    // aside.
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
    EXPECT_EQ(make("c1001", "96")->topics().size(), 20u);
}

TEST_F(KibTopicListTest, TheBroadcastBoardNeverTouchesTheCache) {
    fillCache("c1001", {"old1"});
    auto page = make("c1001", "99");
    // The cache holds old1 for this very class, so an empty list shows that the board does not
    // read it. The check after leaving shows that it does not write it either.
    EXPECT_TRUE(page->topics().empty());
    show(page);
    EXPECT_EQ(idsOfTopics(page->topics()).front(), "t3101");
    leave(*page);
    EXPECT_EQ(cached("c1001"), std::vector<std::string>{"old1"});
    // A long board pages like the forum.
    auto long_ = open("c1003", "99");
    EXPECT_EQ(long_->topics().size(), 20u);
    // 20 topics and the 2 of the second page make 22, which also ends the paging.
    long_->pullingTableViewDidStartLoading(*long_->topicTable());
    advance();
    EXPECT_EQ(long_->topics().size(), 22u);
    EXPECT_TRUE(long_->topicTable()->reachedTheEnd());
    // An empty board says so with its own text.
    auto empty = open("c1002", "99");
    ASSERT_NE(empty->emptyLabel(), nullptr);
    EXPECT_EQ(empty->emptyLabel()->text(), "暂时还没有公告");
    EXPECT_FALSE(empty->emptyView()->isHidden());
}

TEST_F(KibTopicListTest, TheBottomBarDependsOnTheBoardAndTheRole) {
    // The table's height without a bar is the screen's height less 64. With the bar it gives up a
    // further 48.
    const double full = platform::Screen::mainScreen().bounds().height() - 64;
    const struct {
        const char* board;
        long long role;
        bool bar;
        const char* title;
    } cases[] = {{"99", 3, false, ""},          {"99", 4, false, ""},
                 {"99", 0, true, "发布新公告"}, {"99", 1, true, "发布新公告"},
                 {"96", 4, true, "发布新话题"}, {"96", 0, true, "发布新话题"}};
    for (const auto& c : cases) {
        auto page = open("c1001", c.board, c.role);
        const auto where = std::string(c.board) + " role " + std::to_string(c.role);
        // Stops the test on a mismatch, because the bar is dereferenced below when one is
        // expected.
        ASSERT_EQ(page->voiceInputView() != nullptr, c.bar) << where;
        EXPECT_EQ(page->topicTable()->frame().height(), c.bar ? full - 48 : full) << where;
        if (c.bar) EXPECT_EQ(page->voiceInputView()->textButton()->currentTitle(), c.title);
        // Each page is left before the next case opens its own.
        leave(*page);
    }
}

TEST_F(KibTopicListTest, APraiseAnsweredAfterARefreshMarksTheTopicWithItsId) {
    auto page = open("c1001", "96");
    const auto row = platform::IndexPath::indexPathForRow(1, 0);
    auto praised = page->topics()[1];
    ASSERT_EQ(idsOfTopics({praised})[0], "t3002");
    ASSERT_EQ(praised->voted(), false);
    // Holding the vote's answer makes room for a refresh between the tap and its result.
    gateway().gate().hold("kib.topic.vote", json::array());
    page->topicCellPraiseTopicAtIndexPath(row);
    // A second tap while the praise runs sends nothing more.
    page->topicCellPraiseTopicAtIndexPath(row);
    // Meanwhile a refresh puts another topic in that row and t3002 in the next one.
    gateway().answers().set(
        "kib.topic.list",
        demo::ServiceAnswer::withPayload(
            {{"page", {{"current_page", 1}, {"page_size", 20}}},
             {"items",
              json::array({{{"topicId", "t3010"}, {"voteCount", 1}, {"voted", false}},
                           {{"topicId", "t3009"}, {"voteCount", 4}, {"voted", false}},
                           {{"topicId", "t3002"}, {"voteCount", 1}, {"voted", false}}})}}));
    page->updateClassList();
    // Three topics are the sign that the refresh has arrived. The vote is still held, so the loop
    // is run by this condition; it gives up after 400 rounds of 0.1 seconds.
    ASSERT_TRUE(runUntil([&] { return page->topics().size() == 3; }));
    gateway().gate().release("kib.topic.vote");
    advance();
    EXPECT_EQ(sent("kib.topic.vote"), std::vector<json>{json({"10001", "t3002"})});
    // Row 1 now holds t3009. Marking by the tapped row would have set voted here and raised its 4
    // votes to 5.
    EXPECT_EQ(page->topics()[1]->voted(), false);
    EXPECT_EQ(page->topics()[1]->voteCount(), 4);
    // t3002 has moved to row 2 as a new object, and it is this one that goes from 1 vote to 2.
    EXPECT_EQ(page->topics()[2]->voted(), true);
    EXPECT_EQ(page->topics()[2]->voteCount(), 2);
    EXPECT_TRUE(shownOverlay("请稍候..."));
    // A praised topic is not sent again.
    page->topicCellPraiseTopicAtIndexPath(platform::IndexPath::indexPathForRow(2, 0));
    advance();
    EXPECT_EQ(overlays().back(), "您已赞过 1.5s");
    EXPECT_EQ(sent("kib.topic.vote").size(), 1u);
}

TEST_F(KibTopicListTest, AVoiceClipOnTheBroadcastBoardIsPostedWithIsPostAndTheListReloads) {
    auto page = open("c1001", "99");
    // Opening the board has already asked for the list, so later requests are counted from here.
    const auto pages = sent("kib.topic.list").size();
    page->voiceInputViewEndRecordingWithPath(voiceClip(), "3000");
    advance();
    ASSERT_EQ(sent("kib.topic.post").size(), 1u);
    const auto payload = sent("kib.topic.post").back();
    EXPECT_EQ(payload[0], "10001");
    EXPECT_EQ(payload[1], "c1001");
    const auto& topic = payload[2];
    // isPost is true on the broadcast board and false on the forum, as the failed post in the next
    // test shows.
    EXPECT_EQ(topic["isPost"], true);
    // A topic that has no id from the server yet is sent with "0".
    EXPECT_EQ(topic["topicId"], "0");
    EXPECT_EQ(topic["topicType"], "01");
    EXPECT_EQ(topic["hasAttachment"], true);
    EXPECT_EQ(topic["voted"], false);
    EXPECT_EQ(topic["creator"]["userId"], "10001");
    ASSERT_EQ(topic["attachments"].size(), 1u);
    EXPECT_EQ(topic["attachments"][0]["attachmentType"], "audio");
    EXPECT_EQ(topic["attachments"][0]["desc"], "3000");
    EXPECT_TRUE(topic["attachments"][0]["resourceId"].is_string());
    EXPECT_TRUE(shownOverlay("发布成功 1.5s")) << testing::PrintToString(overlays());
    // One more request, for page 1 of the same board: the list starts over instead of inserting
    // the new topic itself.
    ASSERT_EQ(sent("kib.topic.list").size(), pages + 1);
    EXPECT_EQ(sent("kib.topic.list").back()[3]["current_page"], 1);
    EXPECT_EQ(sent("kib.topic.list").back()[2], "99");
}

TEST_F(KibTopicListTest, AFailedVoicePostOnlyDismissesAndAFailedUploadPostsNothing) {
    auto page = open("c1001", "96");
    // Only the post is made to fail. The upload before it still works, so exactly one post goes
    // out.
    gateway().answers().set("kib.topic.post", demo::ServiceAnswer::failure(96001, "发布失败"));
    const auto pages = sent("kib.topic.list").size();
    page->voiceInputViewEndRecordingWithPath(voiceClip(), "3000");
    advance();
    EXPECT_EQ(sent("kib.topic.post").size(), 1u);
    EXPECT_EQ(sent("kib.topic.post").back()[2]["isPost"], false);
    EXPECT_EQ(sent("kib.topic.list").size(), pages);
    // After a refused post the busy text just goes away and the list is not reloaded, unlike the
    // failed upload below, which leaves an error in the overlay.
    EXPECT_FALSE(platform::StatusOverlay::current()->isShowing());

    page->voiceInputViewEndRecordingWithPath("/nonexistent/clip.mp3", "2000");
    advance();
    // Still the one post from before: without an uploaded clip no topic is sent.
    EXPECT_EQ(sent("kib.topic.post").size(), 1u);
    const auto& last = platform::StatusOverlay::current()->history().back();
    EXPECT_EQ(last.kind, platform::StatusOverlayKind::Error);
    EXPECT_NE(last.text, "请稍候...");
}

TEST_F(KibTopicListTest, RowsAndTheBarOpenTheDetailAndThePostingPageByName) {
    auto page = open("c1001", "96");
    // Opening the list was recorded too. Clearing it makes the three pages below entries 0 to 2.
    KibPageRegistry::shared().clearMadePages();
    page->tableView_didSelectRowAtIndexPath(*page->topicTable(),
                                            platform::IndexPath::indexPathForRow(2, 0));
    page->voiceInputViewClickedTextButton();
    page->pickedImageWithImagePath("/tmp/picked.jpg");
    const auto& made = KibPageRegistry::shared().madePages();
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].className, "KibTopicDetailViewController");
    EXPECT_EQ(made[0].arguments.at("topic")["topicId"], "t3003");
    // The list passes itself as the listener, which is how the opened page can report changes back
    // to it.
    EXPECT_EQ(made[0].links.listener.lock(), page);
    EXPECT_EQ(page->selectedIndex(), platform::IndexPath::indexPathForRow(2, 0));
    EXPECT_EQ(made[1].className, "KibCreateTopicViewController");
    EXPECT_EQ(made[1].arguments.at("courseId"), "c1001");
    EXPECT_EQ(made[1].arguments.at("topicRequestType"), "96");
    // The text button and a picked photo open the same page. The argument is absent for the first,
    // not empty.
    EXPECT_EQ(made[1].arguments.count("photoPath"), 0u);
    EXPECT_EQ(made[2].arguments.at("photoPath"), "/tmp/picked.jpg");
    EXPECT_EQ(made[2].links.listener.lock(), page);
    // A post through that page starts the list again from page 1.
    const auto pages = sent("kib.topic.list").size();
    // Calls the listener's method directly, as the posting page does after a successful post.
    page->createTopicViewControllerCreateTopicSuccess();
    advance();
    EXPECT_EQ(sent("kib.topic.list").size(), pages + 1);
}

TEST_F(KibTopicListTest, APraiseAndAReplyInTheDetailShowInTheListsRow) {
    auto page = open("c1001", "96");
    ASSERT_GE(page->topics().size(), 2u);
    const auto row = platform::IndexPath::indexPathForRow(1, 0);
    // Keeps the list's own topic object. The later checks on it work because the detail changes
    // that object and not a copy.
    auto listed = page->topics()[1];
    ASSERT_EQ(idsOfTopics({listed})[0], "t3002");
    ASSERT_EQ(listed->voted(), false);
    const auto votes = platform::Json::integer(listed->voteCount()).value_or(0);
    const auto replies = platform::Json::integer(listed->reviewCount()).value_or(0);
    page->pushTopicDetailViewAtIndexPath(row, false);
    advance();
    // The navigation stack owns this page, so the plain pointer is used only until the step back.
    auto* detail = dynamic_cast<KibTopicDetailViewController*>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    // The detail works on the row's own topic, also once its fresh record is in.
    EXPECT_EQ(detail->topic(), listed);
    // In the detail the topic is always row 0 of section 0, although it was row 1 in the list.
    detail->topicCellPraiseTopicAtIndexPath(platform::IndexPath::indexPathForRow(0, 0));
    advance();
    EXPECT_EQ(overlays().back(), "赞成功 1.5s");
    EXPECT_TRUE(detail->inputViewInputText("五个字的话"));
    advance();
    EXPECT_EQ(overlays().back(), "回复成功 1s");
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_EQ(listed->voted(), true);
    EXPECT_EQ(listed->voteCount(), votes + 1);
    // Fetched after returning, so the footer shows what the list draws now. Both the praise and
    // the reply have to appear without another list request.
    auto cell =
        std::dynamic_pointer_cast<KibTopicCell>(page->topicTable()->cellForRowAtIndexPath(row));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->footerView()->isPraised());
    EXPECT_EQ(cell->footerView()->praiseCount(), votes + 1);
    EXPECT_EQ(listed->reviewCount(), replies + 1);
    EXPECT_EQ(cell->footerView()->commentCount(), replies + 1);
}

TEST_F(KibTopicListTest, AnAvatarTapOpensOnlyTheCard) {
    auto page = open("c1001", "96");
    const auto row = platform::IndexPath::indexPathForRow(0, 0);
    auto cell =
        std::dynamic_pointer_cast<KibTopicCell>(page->topicTable()->cellForRowAtIndexPath(row));
    ASSERT_NE(cell, nullptr);
    // Both counts are taken before the tap, because the list page itself is already on the stack
    // and in the registry.
    const auto pages = nav->viewControllers().size();
    const auto made = KibPageRegistry::shared().madePages().size();
    // A real tap on the screen rather than a delegate call, so a touch that also reached the row
    // would open a detail and raise both counts by two.
    ASSERT_TRUE(driver.tapView(cell->headIcon()).ok);
    advance();
    // One tap, one page: the author's card, no topic detail beside it.
    EXPECT_EQ(nav->viewControllers().size(), pages + 1);
    ASSERT_EQ(KibPageRegistry::shared().madePages().size(), made + 1);
    EXPECT_EQ(KibPageRegistry::shared().madePages().back().className, "KibCardViewController");
}

}  // namespace
}  // namespace community::test
