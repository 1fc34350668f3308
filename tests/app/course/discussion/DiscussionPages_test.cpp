// The online class's discussion on the in-process demo as a trainee meets it: the tab's tasks,
// all comments and one task's comments page by page, a comment with its replies, the editors,
// and praise and withdraw in place.
#include <gtest/gtest.h>

#include <cmath>

#include "app/course/discussion/WyxClassDetailAllDiscussionController.h"
#include "app/course/discussion/WyxClassDetailCreateCommentController.h"
#include "app/course/discussion/WyxClassDetailCreateSubCOmmentController.h"
#include "app/course/discussion/WyxClassDetailDiscussionController.h"
#include "app/course/discussion/WyxClassDetailTaskDiscussionController.h"
#include "app/course/discussion/WyxClassDetailTaskDiscussionDetailController.h"
#include "app/course/discussion/WyxClassDetaillDiscussionContentCell.h"
#include "app/course/discussion/WyxClassDetaillDiscusstionContentView.h"
#include "app/course/discussion/WyxCommentPraiseBtn.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/framework/controls/WyxInsetsLabel.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/framework/router/ZoneRoutedPages.h"
#include "app/session/UserDefault.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/online/WyxClassDetailTabBarController.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TextView.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

using json = nlohmann::json;

// Runs the discussion pages against the in-process gateway, whose recorder, canned answers and
// gate are all keyed by these service names. A test opens the tab bar, goes on to a list, a
// comment or an editor through the driver, and then compares the recorded request bodies with the
// records and rows on screen. Canned answers replace the demo's replies and have to be in place
// before the page that asks is opened. The gate holds a reply back so that a test can act while a
// request is in flight. Pages share comment records, so a change made on one shows on another.
constexpr const char* kDetail = "training.queryinfobystudent";
constexpr const char* kComments = "training.comment.querycomment";
constexpr const char* kReplies = "training.comment.querysubcomment";
constexpr const char* kSubmit = "training.comment.submit";
constexpr const char* kPraise = "training.praise.addtopraise";
constexpr const char* kWithdraw = "training.praise.canclepraise";
constexpr const char* kPraiseStates = "training.praise.morepraise";

// Request bodies are compared whole, so the null total_size has to be there as well. Later pages
// differ in current_page, which counts from 0.
const json kFirstPage = {{"page_size", 20}, {"current_page", 0}, {"total_size", nullptr}};

// Page helpers return raw pointers that are null when another page is on top, so tests assert them
// before use. tab() and the dismissals rely on openDiscussion() having filled tabs first.
class DiscussionPagesTest : public training::test::TrainingPageFixture {
  protected:
    // The demo class's tab bar with "讨论" chosen; its stack.
    platform::NavigationController* openDiscussion() {
        auto page = ZoneRoutedPages::page(WyxClassDetailTabBarController::kClassName,
                                          {{"onlineClass",
                                            {{"class_id", "o2001"},
                                             {"class_name", "数字化转型在线研修班"},
                                             {"period_id", "p1"}}}});
        tabs = std::dynamic_pointer_cast<WyxClassDetailTabBarController>(page);
        root->presentViewController(page, false, nullptr);
        advance();
        // The helper returns a value, so it uses EXPECT here: gtest's ASSERT macros only work in
        // functions returning void.
        EXPECT_TRUE(driver.selectTab(2).ok);
        advance();
        return dynamic_cast<platform::NavigationController*>(tabs->viewControllers()[2].get());
    }
    WyxClassDetailDiscussionController* tab() {
        return dynamic_cast<WyxClassDetailDiscussionController*>(tabs->vc2().get());
    }
    WyxClassDetailAllDiscussionController* openAll() {
        auto* stack = openDiscussion();
        EXPECT_TRUE(tap("全部评论"));
        advance();
        return dynamic_cast<WyxClassDetailAllDiscussionController*>(stack->topViewController());
    }
    json lastBody(const std::string& service) {
        // With no call recorded this gives a null JSON value, so a comparison fails plainly
        // instead of reading the back of an empty list.
        const auto calls = gateway().recorder().callsOf(service);
        return calls.empty() ? json() : calls.back().bodyJson;
    }
    static std::string id(const WyxRevClassComment& comment) {
        return platform::Json::text(comment.id()).value_or("");
    }
    // The row of a comment, wherever earlier comments pushed it.
    static long rowOf(const WyxClassDetailAllDiscussionController& page,
                      const std::string& comment) {
        const auto& comments = page.comments();
        for (std::size_t i = 0; i < comments.size(); ++i) {
            if (id(*comments[i]) == comment) return static_cast<long>(i);
        }
        return -1;
    }
    static std::shared_ptr<WyxClassDetaillDiscussionContentCell> row(
        const std::shared_ptr<WyxTemplateTableView>& table, long section, long index) {
        // As a person scrolls it into view first.
        table->scrollToRowAtIndexPath({section, index}, platform::TableViewScrollPosition::Top,
                                      false);
        // Cells for the new scroll position are laid out before the lookup. The result is null
        // when the row has no cell of this class.
        table->layoutIfNeeded();
        return std::dynamic_pointer_cast<WyxClassDetaillDiscussionContentCell>(
            table->cellForRowAtIndexPath({section, index}));
    }
    // The editor the page presented, inside its own stack.
    template <class Editor>
    Editor* presentedEditor(platform::ViewController&) {
        // The cast also accepts editors derived from the one asked for, which lets the reply case
        // fetch its editor as the common type first and narrow it afterwards.
        return dynamic_cast<Editor*>(driver.visiblePage());
    }
    std::string overlay() const {
        // Either step may be null, when no overlay exists or it has shown nothing; both read as
        // empty text.
        const auto* view = platform::StatusOverlay::current();
        const auto* last = view ? view->last() : nullptr;
        return last ? last->text : "";
    }

    std::shared_ptr<WyxClassDetailTabBarController> tabs;
};

TEST_F(DiscussionPagesTest, TheTabListsTheTasksAndReloadsOnEveryAppearance) {
    auto* stack = openDiscussion();
    ASSERT_TRUE(tab());
    EXPECT_EQ(madeAs(tabs->vc2().get()), WyxClassDetailDiscussionController::kClassName);
    EXPECT_EQ(tab()->navigationItem().title(), "数字化转型在线研修班");
    EXPECT_EQ(tab()->tableView()->numberOfRowsInSection(0), 12);
    // A JSON list whose items are not all name and value pairs becomes an array, so this compares
    // arguments by position: class, period, user and a flag.
    EXPECT_EQ(lastBody(kDetail), (json{"o2001", "p1", kUser, false}));
    EXPECT_TRUE(shows("数字化转型概论")) << screen();

    // Counted before leaving, because the tab bar's other page uses the same service. The check
    // therefore asks for at least two more calls, not exactly two.
    const auto asked = callsOf(kDetail);
    ASSERT_TRUE(driver.selectTab(0).ok);
    advance();
    ASSERT_TRUE(driver.selectTab(2).ok);
    advance();
    EXPECT_GE(callsOf(kDetail), asked + 2);  // the details tab asks too
    EXPECT_EQ(lastBody(kDetail)[3], false);

    // A stage header only deselects; a task opens its own comments.
    ASSERT_TRUE(driver.selectRow(tab()->tableView(), {0, 0}).ok);
    advance();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    // Row 0 is the stage header, so the first task is row 1. Its id, t2001-2, then goes out as the
    // second argument of the comment request.
    ASSERT_TRUE(driver.selectRow(tab()->tableView(), {0, 1}).ok);
    advance();
    auto* task = dynamic_cast<WyxClassDetailTaskDiscussionController*>(stack->topViewController());
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->hidesBottomBarWhenPushed());
    EXPECT_EQ(task->navigationItem().title(), "数字化转型概论");
    EXPECT_EQ(lastBody(kComments), (json{"o2001", "t2001-2", kFirstPage}));
    ASSERT_FALSE(task->comments().empty());
    // Every comment here belongs to the task in the title, so a label would only repeat it. Rows
    // without a content cell come back null and are skipped.
    for (long i = 0; i < task->tableView()->numberOfRowsInSection(0); ++i) {
        if (auto cell = row(task->tableView(), 0, i)) EXPECT_TRUE(cell->taskLabel()->isHidden());
    }
}

TEST_F(DiscussionPagesTest, AllCommentsWithoutTasksDoesNothing) {
    // The tab asks for its class as it appears, so the answer without tasks must be set before the
    // page is opened.
    gateway().answers().set(kDetail,
                            demo::ServiceAnswer::withPayload(
                                {{"id", "o2001"}, {"name", "班"}, {"tasks", json::array()}}));
    auto* stack = openDiscussion();
    EXPECT_EQ(tab()->tableView()->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(tap("全部评论"));
    advance();
    // The tap itself succeeds, yet no page is pushed and no comment request leaves: without tasks
    // the button has no effect.
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_EQ(callsOf(kComments), 0u);
}

TEST_F(DiscussionPagesTest, AllCommentsPageToTheEndWithTaskLabelsAndPraiseStates) {
    auto* stack = openDiscussion();
    ASSERT_TRUE(tap("全部评论"));
    settle();
    // The first page waits for its moment after the page has loaded.
    EXPECT_EQ(callsOf(kComments), 0u);
    advance();
    auto* all = dynamic_cast<WyxClassDetailAllDiscussionController*>(stack->topViewController());
    ASSERT_TRUE(all);
    EXPECT_EQ(all->navigationItem().title(), "数字化转型在线研修班");
    EXPECT_EQ(lastBody(kComments), (json{"o2001", "", kFirstPage}));
    ASSERT_EQ(all->comments().size(), 20u);
    // Praise states over every loaded comment, in list order.
    auto asked = lastBody(kPraiseStates);
    // One request carries the ids of all 20 loaded comments in its first argument, followed by the
    // user and a fixed "2".
    ASSERT_EQ(asked[0].size(), 20u);
    EXPECT_EQ(asked[0][0], "cm6001");
    EXPECT_EQ(asked[1], kUser);
    EXPECT_EQ(asked[2], "2");
    // Task comments are named after their tasks; the class's own are not labelled.
    EXPECT_EQ(all->comments()[1]->tagName(), "数字化转型概论");
    EXPECT_EQ(all->comments()[2]->tagName(), "数据治理实践");
    EXPECT_TRUE(row(all->tableView(), 0, 0)->taskLabel()->isHidden());
    EXPECT_FALSE(row(all->tableView(), 0, 1)->taskLabel()->isHidden());
    // The label shows the record's tagName, which the page filled in by matching the comment to a
    // task of the class.
    EXPECT_EQ(row(all->tableView(), 0, 1)->taskLabel()->text(), "数字化转型概论");

    // The second page brings 3 comments, 20 + 3 = 23. Praise states are then asked for all 23
    // again, not just for the new ones.
    ASSERT_TRUE(driver.scrollPastEnd(all->tableView()).ok);
    advance();
    EXPECT_EQ(lastBody(kComments)[2]["current_page"], 1);
    EXPECT_EQ(all->comments().size(), 23u);
    EXPECT_EQ(lastBody(kPraiseStates)[0].size(), 23u);
    EXPECT_EQ(all->tableView()->mj_footer()->state(), platform::RefreshState::NoMoreData);
    // The footer has reached its end state, so a further scroll past the end must leave this count
    // unchanged.
    const auto pages = callsOf(kComments);
    ASSERT_TRUE(driver.scrollPastEnd(all->tableView()).ok);
    advance();
    EXPECT_EQ(callsOf(kComments), pages);

    // The task label opens that task's comments.
    ASSERT_TRUE(driver.tapView(row(all->tableView(), 0, 1)->taskLabel()).ok);
    advance();
    auto* task = dynamic_cast<WyxClassDetailTaskDiscussionController*>(stack->topViewController());
    ASSERT_TRUE(task);
    EXPECT_EQ(task->navigationItem().title(), "数字化转型概论");
    EXPECT_EQ(lastBody(kComments)[1], "t2001-2");
}

TEST_F(DiscussionPagesTest, TwoPullDownsNeverDoubleTheList) {
    auto* all = openAll();
    ASSERT_TRUE(all);
    // Both pages are loaded first, so that a pull-down which appended instead of replacing would
    // show up as 23 + 20 = 43 comments.
    ASSERT_TRUE(driver.scrollPastEnd(all->tableView()).ok);
    advance();
    ASSERT_EQ(all->comments().size(), 23u);
    for (int pull = 0; pull < 2; ++pull) {
        ASSERT_TRUE(driver.pullToRefresh(all->tableView()).ok);
        advance();
        EXPECT_EQ(lastBody(kComments)[2]["current_page"], 0);
        EXPECT_EQ(all->comments().size(), 20u);
    }
    // A second pull while the first is answered sends nothing more.
    const auto before = callsOf(kComments);
    gateway().gate().hold(kComments, json::array({"o2001"}));
    ASSERT_TRUE(driver.pullToRefresh(all->tableView()).ok);
    // The second pull has to come while the first request is really in flight, so the test waits
    // until the gate reports it.
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    // The outcome of this pull is not asserted; the call count after the release decides, and it
    // may grow by one only.
    driver.pullToRefresh(all->tableView());
    gateway().gate().release(kComments);
    advance();
    EXPECT_EQ(callsOf(kComments), before + 1);
    EXPECT_EQ(all->comments().size(), 20u);
    // Paging starts again after a pull-down.
    EXPECT_NE(all->tableView()->mj_footer()->state(), platform::RefreshState::NoMoreData);
}

TEST_F(DiscussionPagesTest, AnEmptyOrNonsenseReplyShowsNoComments) {
    // The first payload is a well-formed page with nothing in it, the second is a bare string.
    // Both must end in the same empty list.
    for (const json& payload : {json{{"numbers", 0}, {"totalPages", 0}, {"content", json::array()}},
                                json("not a page")}) {
        SCOPED_TRACE(payload.dump());
        gateway().answers().set(kComments, demo::ServiceAnswer::withPayload(payload));
        auto* all = openAll();
        ASSERT_TRUE(all);
        EXPECT_TRUE(all->comments().empty());
        EXPECT_TRUE(shows("暂时没有评论")) << screen();
        // Either reply still counts as page 0 received, so the next page is 1, and paging stops
        // there.
        EXPECT_EQ(all->paging().nextPage(), 1);
        EXPECT_FALSE(all->paging().hasMore());
        // With no comments there are no ids to ask about, so the praise request is left out
        // altogether.
        EXPECT_EQ(callsOf(kPraiseStates), 0u);
        // Each round presents a new tab bar from the root, so the current one has to go first.
        tabs->dismissViewControllerAnimated(false, nullptr);
        advance();
    }
}

TEST_F(DiscussionPagesTest, TwoQuickPraiseTapsSendOneRequestAndTheCountChangesOnSuccessOnly) {
    auto* all = openAll();
    ASSERT_TRUE(all);
    // This is the list's own record, so the changes the praise reply makes to it can be read here
    // directly.
    auto comment = all->comments()[1];
    ASSERT_EQ(comment->praiseNum(), 2);
    ASSERT_FALSE(comment->isPraised());
    auto button = row(all->tableView(), 0, 1)->praiseBtn();
    EXPECT_EQ(button->titleForState(platform::control_state::Normal), "2");

    // Holding the reply keeps the first request open, so the second tap lands before the praise
    // has been decided.
    gateway().gate().hold(kPraise, json::array({id(*comment)}));
    ASSERT_TRUE(driver.tapView(button).ok);
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    ASSERT_TRUE(driver.tapView(button).ok);
    // This gives a second request time to leave if the tap had caused one. The count must still be
    // 2, since it moves only when the reply arrives.
    platform::RunLoop::main().runFor(0.3);
    EXPECT_EQ(comment->praiseNum(), 2);
    gateway().gate().release(kPraise);
    advance(0.2);
    EXPECT_EQ(callsOf(kPraise), 1u);
    EXPECT_EQ(lastBody(kPraise), (json{id(*comment), kUser, "2"}));
    EXPECT_EQ(overlay(), "已赞");
    EXPECT_EQ(comment->praiseNum(), 3);
    EXPECT_TRUE(comment->isPraised());
    EXPECT_TRUE(button->isSelected());
    EXPECT_EQ(button->titleForState(platform::control_state::Normal), "3");

    // A refused withdraw leaves the record as it was.
    gateway().answers().set(kWithdraw, demo::ServiceAnswer::failure(10009, "操作太频繁"));
    // The button is selected now, so the same tap asks to withdraw. The refusal must leave both
    // the count of 3 and the praised mark alone.
    ASSERT_TRUE(driver.tapView(button).ok);
    advance(0.2);
    EXPECT_EQ(overlay(), "操作太频繁");
    EXPECT_EQ(comment->praiseNum(), 3);
    EXPECT_TRUE(comment->isPraised());
    // Dropping the canned refusal lets the demo answer again, and the next withdraw brings the
    // count from 3 back to 2.
    gateway().answers().clear();
    ASSERT_TRUE(driver.tapView(button).ok);
    advance(0.2);
    EXPECT_EQ(overlay(), "已取消赞");
    EXPECT_EQ(comment->praiseNum(), 2);
    EXPECT_FALSE(button->isSelected());

    // The praise stays with the user: the list asks it back after a pull-down.
    ASSERT_TRUE(driver.tapView(button).ok);
    advance();
    ASSERT_TRUE(driver.pullToRefresh(all->tableView()).ok);
    advance();
    // The record is read from the list again, because the pull-down has loaded the comments anew
    // and the earlier pointer may no longer be the one shown.
    EXPECT_TRUE(all->comments()[1]->isPraised());
    EXPECT_EQ(all->comments()[1]->praiseNum(), 3);
}

TEST_F(DiscussionPagesTest, WithdrawingAtZeroStaysAtZero) {
    // The two comments start at 0 and -2. Taking one away would give -1 and -3, but both must end
    // at 0 on the record and on the button.
    gateway().answers().set(
        kComments,
        demo::ServiceAnswer::withPayload(
            {{"numbers", 0},
             {"totalPages", 1},
             {"content",
              {{{"id", "cz1"}, {"trainingid", "o2001"}, {"tag", "o2001"}, {"praiseNum", 0}},
               {{"id", "cz2"}, {"trainingid", "o2001"}, {"tag", "o2001"}, {"praiseNum", -2}}}}}));
    // Both ids are reported as praised, which marks the comments on loading, so the first tap on
    // each withdraws instead of praising.
    gateway().answers().set(kPraiseStates, demo::ServiceAnswer::withPayload(json::array(
                                               {{{"targetid", "cz1"}}, {{"targetid", "cz2"}}})));
    // These comments exist only in the canned list, so the withdraw gets a canned success too.
    gateway().answers().set(kWithdraw, demo::ServiceAnswer::withPayload({{"result", "SUCCESS"}}));
    auto* all = openAll();
    ASSERT_TRUE(all);
    for (long i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto button = row(all->tableView(), 0, i)->praiseBtn();
        ASSERT_TRUE(all->comments()[i]->isPraised());
        ASSERT_TRUE(driver.tapView(button).ok);
        advance(0.2);
        EXPECT_EQ(all->comments()[i]->praiseNum(), 0);
        EXPECT_FALSE(all->comments()[i]->isPraised());
        EXPECT_EQ(button->titleForState(platform::control_state::Normal), "0");
    }
    // One withdraw per row and no praise shows that the loaded mark, not the count, chose the
    // request.
    EXPECT_EQ(callsOf(kWithdraw), 2u);
    EXPECT_EQ(callsOf(kPraise), 0u);
}

TEST_F(DiscussionPagesTest, ACommentWith25RepliesLeavesItsRowAt20AfterPopping) {
    auto* all = openAll();
    ASSERT_TRUE(all);
    auto* stack = all->navigationController();
    auto comment = all->comments()[0];
    // Before the comment is opened, this number is what the list reply said; no replies have been
    // loaded yet.
    ASSERT_EQ(comment->subCommentNum(), 25);
    ASSERT_TRUE(driver.selectRow(all->tableView(), {0, 0}).ok);
    advance();
    auto* detail =
        dynamic_cast<WyxClassDetailTaskDiscussionDetailController*>(stack->topViewController());
    ASSERT_TRUE(detail);
    // The list's own record, its replies newest first.
    EXPECT_EQ(detail->comment(), comment);
    EXPECT_EQ(lastBody(kReplies), (json{"cm6001", kFirstPage, "DESC"}));
    ASSERT_EQ(comment->subComments().size(), 20u);
    // Loading replies sets the number to how many are held, so it drops from 25 to 20 after the
    // first page.
    EXPECT_EQ(comment->subCommentNum(), 20);
    EXPECT_EQ(id(*comment->subComments()[0]), "cm6125");
    // Section 0 holds the comment itself and section 1 its replies.
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(1), 20);
    EXPECT_TRUE(row(detail->tableView(), 0, 0)->taskLabel()->isHidden());
    // One id is sent per loaded reply; including the comment itself would make 21.
    EXPECT_EQ(lastBody(kPraiseStates)[0].size(), 20u);

    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_EQ(stack->topViewController(), all);
    // The row reads the shared record, so it shows 20, the number left behind by the detail page,
    // although the list was not loaded again.
    EXPECT_EQ(
        row(all->tableView(), 0, 0)->commentBtn()->titleForState(platform::control_state::Normal),
        "20");

    // Again: the first reply replaces what the last visit left, then the rest come.
    ASSERT_TRUE(driver.selectRow(all->tableView(), {0, 0}).ok);
    advance();
    detail =
        dynamic_cast<WyxClassDetailTaskDiscussionDetailController*>(stack->topViewController());
    ASSERT_TRUE(detail);
    // The record still held 20 replies from the last visit. Appending to them would give 40, so
    // the first page must replace them.
    EXPECT_EQ(comment->subComments().size(), 20u);
    ASSERT_TRUE(driver.scrollPastEnd(detail->tableView()).ok);
    advance();
    // The second page adds the remaining 5, and the number returns to 25.
    EXPECT_EQ(comment->subComments().size(), 25u);
    EXPECT_EQ(comment->subCommentNum(), 25);
    EXPECT_EQ(detail->tableView()->mj_footer()->state(), platform::RefreshState::NoMoreData);

    // A failure keeps what was loaded.
    gateway().answers().set(kReplies, demo::ServiceAnswer::failure(10009, "忙"));
    ASSERT_TRUE(driver.pullToRefresh(detail->tableView()).ok);
    advance();
    EXPECT_EQ(overlay(), "获取回复失败");
    // The old replies are dropped only when a good answer arrives, not when the pull-down starts,
    // so a failure leaves all 25.
    EXPECT_EQ(comment->subComments().size(), 25u);
}

TEST_F(DiscussionPagesTest, ACommentWithoutAnIdAsksItsRepliesWithAnEmptyId) {
    // The content has no id field at all, so the record is built without one.
    gateway().answers().set(kComments,
                            demo::ServiceAnswer::withPayload(
                                {{"numbers", 0},
                                 {"totalPages", 1},
                                 {"content", {{{"trainingid", "o2001"}, {"comment", "无编号"}}}}}));
    auto* all = openAll();
    ASSERT_TRUE(all);
    ASSERT_TRUE(driver.selectRow(all->tableView(), {0, 0}).ok);
    advance();
    // The missing id is sent as text, not as null, and the request still goes out.
    EXPECT_EQ(lastBody(kReplies)[0], "");
}

TEST_F(DiscussionPagesTest, EachEditorSendsTheBodyOfItsKind) {
    // The tag and type say what is commented on: the class id with type 0, or a task id with type
    // 1. A reply adds parentid and takes the tag and type of the comment it answers.
    const struct {
        const char* kind;
        json body;
        bool reply;
    } cases[] = {
        {"class comment",
         {{"trainingid", "o2001"}, {"userid", kUser}, {"tag", "o2001"}, {"type", 0}},
         false},
        {"task comment",
         {{"trainingid", "o2001"}, {"userid", kUser}, {"tag", "t2001-2"}, {"type", 1}},
         false},
        {"reply",
         {{"trainingid", "o2001"},
          {"parentid", "cm6002"},
          {"userid", kUser},
          {"tag", "t2001-2"},
          {"type", 1}},
         true},
    };
    UserDefault::sharedUser()->setRealName("张伟");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        auto* all = openAll();
        ASSERT_TRUE(all);
        // Without a further step the list of all comments is the opener; the other two kinds move
        // one page deeper and replace it.
        WyxCommentListPage* opener = all;
        if (std::string(c.kind) == "task comment") {
            ASSERT_TRUE(
                driver.tapView(row(all->tableView(), 0, rowOf(*all, "cm6002"))->taskLabel()).ok);
            advance();
            opener =
                dynamic_cast<WyxCommentListPage*>(all->navigationController()->topViewController());
        } else if (c.reply) {
            const long at = rowOf(*all, "cm6002");
            // Called only for its scrolling: the row must be in view before it can be selected,
            // and earlier rounds may have pushed it down.
            row(all->tableView(), 0, at);
            ASSERT_TRUE(driver.selectRow(all->tableView(), {0, at}).ok);
            advance();
            opener =
                dynamic_cast<WyxCommentListPage*>(all->navigationController()->topViewController());
        }
        ASSERT_TRUE(opener);
        ASSERT_TRUE(tap("评论"));
        // The text view takes focus only after a delay: not yet at 0.2 seconds, but by 0.7 in all.
        // The text is typed after that check.
        advance(0.2);
        auto* editor = presentedEditor<WyxClassDetailCreateCommentController>(*opener);
        ASSERT_TRUE(editor);
        EXPECT_FALSE(editor->textView()->isFirstResponder());
        advance(0.5);
        EXPECT_TRUE(editor->textView()->isFirstResponder());
        if (c.reply) {
            // Only the reply editor quotes the comment it answers, so this narrowing also proves
            // that the right editor was opened.
            auto* sub = dynamic_cast<WyxClassDetailCreateSubCOmmentController*>(editor);
            ASSERT_TRUE(sub);
            EXPECT_EQ(sub->quoteView()->contentLabel()->text(),
                      "第二讲的数据治理部分希望再展开讲讲。");
        }
        // Counted just before submitting, so that exactly one more call can be put down to the
        // refresh. A reply refreshes the replies, the other kinds the comments.
        auto refresh = callsOf(c.reply ? kReplies : kComments);
        ASSERT_TRUE(driver.type(std::string(c.kind) + "：写得好").ok);
        ASSERT_TRUE(tap("发布"));
        advance();
        auto body = c.body;
        // The typed text contains the kind, so each round looks for its own comment and not one
        // left by an earlier round.
        body["comment"] = std::string(c.kind) + "：写得好";
        EXPECT_EQ(lastBody(kSubmit), json::array({body}));
        // The editor has gone and the opener asked again from page 0.
        EXPECT_FALSE(dynamic_cast<WyxClassDetailCreateCommentController*>(driver.visiblePage()));
        EXPECT_EQ(callsOf(c.reply ? kReplies : kComments), refresh + 1);
        EXPECT_TRUE(shows(std::string(c.kind) + "：写得好")) << screen();
        // Clears the screen for the next kind, which starts again from a newly presented tab bar.
        tabs->dismissViewControllerAnimated(false, nullptr);
        advance();
    }
}

TEST_F(DiscussionPagesTest, TheEditorChecksTheLengthAndStampsTheNewComment) {
    UserDefault::sharedUser()->setRealName("张伟");
    auto editor = platform::make<WyxClassDetailCreateCommentController>();
    auto klass = std::make_shared<WyxRevClass>();
    klass->setClass_id("o2001");
    editor->setOnlineClass(klass);
    editor->setTag("o2001");
    // Starts empty so that "never called" differs from "called with false"; comparing an empty
    // optional with false fails.
    std::optional<bool> replyFlag;
    std::shared_ptr<WyxRevClassComment> made;
    // The callback writes into the test's locals, so made stays null until a submit has succeeded.
    editor->setCreateSuccess(
        [&](bool reply, long long, const std::shared_ptr<WyxRevClassComment>& comment) {
            replyFlag = reply;
            made = comment;
        });
    root->presentViewController(platform::make<WyxOnlineRevNavigationController>(editor), false,
                                nullptr);
    advance();
    EXPECT_EQ(editor->navigationItem().title(), "评论");
    EXPECT_EQ(editor->textView()->placeholder(), "请输入您的评论");
    // Return is refused while nothing is written.
    ASSERT_TRUE(driver.type("\n").ok);
    EXPECT_EQ(editor->textView()->text(), "");
    ASSERT_TRUE(tap("发布"));
    EXPECT_EQ(overlay(), "评论内容不能为空");
    // One character over the limit of 140. This and the empty text are turned down by the editor
    // itself, so no submit is counted.
    editor->textView()->setText(std::string(141, 'a'));
    ASSERT_TRUE(tap("发布"));
    EXPECT_EQ(overlay(), "不能超过140字");
    advance();
    EXPECT_EQ(callsOf(kSubmit), 0u);

    // A refused submit keeps the text and the editor.
    gateway().answers().set(kSubmit, demo::ServiceAnswer::failure(10009, "内容违规"));
    // Exactly 140 characters pass the editor's own check, so this time the refusal comes from the
    // service.
    editor->textView()->setText(std::string(140, 'a'));
    ASSERT_TRUE(tap("发布"));
    advance(0.2);
    EXPECT_EQ(overlay(), "内容违规");
    EXPECT_EQ(editor->textView()->text(), std::string(140, 'a'));
    EXPECT_TRUE(presented());
    // A refused submit must not run the success callback, or the opener would be told of a comment
    // that was not made.
    EXPECT_FALSE(made);
    gateway().answers().clear();

    // Nothing is typed again: the kept text is sent as it stands. The two submits counted are the
    // refused one and this one.
    ASSERT_TRUE(tap("发布"));
    advance();
    EXPECT_EQ(callsOf(kSubmit), 2u);
    ASSERT_TRUE(made);
    EXPECT_EQ(replyFlag, false);
    EXPECT_EQ(made->userName(), "张伟");
    // The time is in milliseconds while the run loop's clock is in seconds, hence the factor 1000;
    // the tolerance of 2000 is two seconds.
    EXPECT_NEAR(made->timeCreated(), platform::RunLoop::main().now() * 1000, 2000);
    EXPECT_FALSE(presented());
}

TEST_F(DiscussionPagesTest, TheKeyboardMovesTheTextOverAtLeastATwentiethOfASecond) {
    auto editor = platform::make<WyxClassDetailCreateCommentController>();
    root->presentViewController(platform::make<WyxOnlineRevNavigationController>(editor), false,
                                nullptr);
    advance();
    const double screen = platform::Screen::mainScreen().bounds().size.height;
    auto& animator = platform::Application::sharedApplication().animator();
    // Presenting the editor may have animated too, so the records are cleared to leave only what
    // the keyboard moves cause.
    animator.clearRecords();
    // The keyboard's top rises by 216, so the bottom offset becomes -216. The given duration of 0
    // is replaced by 0.15.
    editor->keyboardWillMoveFrom(screen, screen - 216, 0);
    EXPECT_EQ(editor->bottomOffset(), -216);
    ASSERT_FALSE(animator.records().empty());
    EXPECT_DOUBLE_EQ(animator.records().back().duration, 0.15);
    // Moving back down to the screen's edge returns the offset to 0, and 0.25 is long enough to be
    // used unchanged.
    editor->keyboardWillMoveFrom(screen - 216, screen, 0.25);
    EXPECT_EQ(editor->bottomOffset(), 0);
    EXPECT_DOUBLE_EQ(animator.records().back().duration, 0.25);
}

TEST_F(DiscussionPagesTest, DismissingTheEditorMidSubmitRunsNoCallbackAndRefreshesNothing) {
    auto* all = openAll();
    ASSERT_TRUE(all);
    ASSERT_TRUE(tap("评论"));
    advance();
    auto* editor = presentedEditor<WyxClassDetailCreateCommentController>(*all);
    ASSERT_TRUE(editor);
    ASSERT_TRUE(driver.type("半路离开").ok);
    // Both counts are taken before the submit, so any refresh started by a late reply would show
    // as a difference.
    const auto lists = callsOf(kComments);
    const auto praiseStates = callsOf(kPraiseStates);
    gateway().gate().hold(kSubmit, json::array({nullptr}));
    ASSERT_TRUE(tap("发布"));
    // Leaving only counts as mid-submit once the request has reached the gate, so the test waits
    // for that before going back.
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_EQ(driver.visiblePage(), all);
    // The reply arrives after the editor has gone, so its result must reach neither the opener nor
    // the overlay.
    gateway().gate().release(kSubmit);
    advance();
    EXPECT_EQ(callsOf(kComments), lists);
    EXPECT_EQ(callsOf(kPraiseStates), praiseStates);
    const auto* view = platform::StatusOverlay::current();
    // A missing overlay view counts as nothing showing, just as a hidden one does.
    EXPECT_FALSE(view && view->isShowing());
}

}  // namespace
