// The course comment editor on the in-process demo: the dimmed page and its panel, the counter
// in UTF-16 units that only its own text view moves, send and return only with text, the
// 140-unit limit, the body it sends, success and failure, and leaving while a send runs.
#include <gtest/gtest.h>

#include "app/course/comments/WyxRevCourseCreateCommentController.h"
#include "app/course/comments/WyxRevCourseCreateCommentView.h"
#include "app/course/model/WyxRevClassComment.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/StatusBarAppearance.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TextView.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

using json = nlohmann::json;
constexpr const char* kSubmit = "training.comment.submit";

// What the success callback last reported. The index starts at -1, which open() never sets, so an
// unreported index is not mistaken for one.
struct Heard {
    int calls = 0;
    bool reply = false;
    long long index = -1;
    std::shared_ptr<WyxRevClassComment> comment;
};

class CourseCommentEditorTest : public training::test::TrainingPageFixture {
  protected:
    // Sets everything the editor sends before presenting it. The panel is fetched only after
    // advance(), when the page is up, and its text view is tapped so that typing goes there. Each
    // call replaces panel, so a test that loops works on the newest editor.
    std::shared_ptr<WyxRevCourseCreateCommentController> open(
        std::optional<std::string> parentId = std::nullopt) {
        auto editor = platform::make<WyxRevCourseCreateCommentController>();
        editor->setClassId("o2002");
        editor->setTag("t2002-2");
        editor->setParentId(std::move(parentId));
        editor->setIndex(7);
        editor->setCreateSuccess(
            [this](bool reply, long long index, const std::shared_ptr<WyxRevClassComment>& made) {
                // The new value is built from the old count before it is assigned, so calls adds
                // up over several sends while the other fields hold the latest one.
                heard = {heard.calls + 1, reply, index, made};
            });
        // This style leaves the page below in place, so it shows through the dimming.
        editor->setModalPresentationStyle(platform::ModalPresentationStyle::OverFullScreen);
        nav->presentViewController(editor, false, nullptr);
        advance();
        panel = editor->coreView();
        EXPECT_TRUE(panel);
        if (panel) EXPECT_TRUE(driver.tapView(panel->textView()).ok);
        advance();
        return editor;
    }
    std::string counter() const { return panel->numLabel()->text(); }
    bool sendEnabled() const { return panel->sendBtn()->isEnabled(); }
    // The text of the latest overlay, or an empty string when there is none to read.
    std::string overlay() const {
        const auto* view = platform::StatusOverlay::current();
        const auto* last = view ? view->last() : nullptr;
        return last ? last->text : "";
    }
    // Types into whichever text view has the focus, not necessarily the panel's.
    void type(const std::string& text) {
        EXPECT_TRUE(driver.type(text).ok);
        advance();
    }

    Heard heard;
    std::shared_ptr<WyxRevCourseCreateCommentView> panel;
};

TEST_F(CourseCommentEditorTest, TheDimmedPageCentresItsPanelAndTakesTheStatusBar) {
    auto editor = open();
    EXPECT_EQ(editor->view()->backgroundColor(), platform::Color::colorWithWhite(0, 0.6));
    EXPECT_TRUE(
        platform::StatusBarAppearance::modalPresentationCapturesStatusBarAppearance(*editor));
    // Asked for the navigation controller's page, the answer is the editor on top of it, which
    // follows from the capture flag checked above.
    EXPECT_EQ(platform::StatusBarAppearance::pageFor(*nav), editor.get());
    const auto bounds = editor->view()->bounds();
    // The panel is 500 by 300, and the space left over is halved on each axis.
    EXPECT_EQ(panel->frame(),
              (platform::Rect{(bounds.width() - 500) / 2, (bounds.height() - 300) / 2, 500, 300}));
    EXPECT_EQ(panel->layer().cornerRadius(), 10);
    EXPECT_EQ(panel->textView()->textContainerInset(), (platform::EdgeInsets{20, 20, 20, 20}));
    EXPECT_FALSE(sendEnabled());
}

TEST_F(CourseCommentEditorTest, TheCounterFollowsOnlyItsOwnTextInUtf16Units) {
    open();
    type("a");
    EXPECT_EQ(counter(), "1/140");
    EXPECT_TRUE(sendEnabled());
    EXPECT_TRUE(driver.deleteBackward().ok);
    advance();
    EXPECT_EQ(counter(), "0/140");
    EXPECT_FALSE(sendEnabled());
    // An emoji outside the basic plane counts 2; typing is not limited.
    type("好😀");
    // 好 is one unit and the emoji is a surrogate pair: 1 + 2 = 3.
    EXPECT_EQ(counter(), "3/140");

    // Typing in another text view leaves the counter alone.
    auto elsewhere = std::make_shared<platform::TextView>(platform::Rect{0, 0, 100, 40});
    driver.visiblePage()->view()->addSubview(elsewhere);
    advance();
    ASSERT_TRUE(driver.tapView(elsewhere).ok);
    // Four characters go into the other view. A counter that followed every text view would now
    // read 4/140.
    type("别处的字");
    EXPECT_EQ(elsewhere->text(), "别处的字");
    EXPECT_EQ(counter(), "3/140");
    EXPECT_TRUE(sendEnabled());
}

TEST_F(CourseCommentEditorTest, ReturnWorksOnlyAfterText) {
    open();
    // A line break as the first input is refused, which leaves the text empty; after the first
    // three characters below it is kept.
    type("\n");
    EXPECT_EQ(panel->textView()->text(), "");
    type("第一行\n第二行");
    EXPECT_EQ(panel->textView()->text(), "第一行\n第二行");
}

TEST_F(CourseCommentEditorTest, AtMost140UnitsAreSent) {
    // The emoji cases separate units from characters: 138 + 2 = 140 goes out and 139 + 2 = 141
    // does not, although the latter has only 140 characters.
    struct Case {
        std::string text;
        bool sent;
    } cases[] = {{std::string(140, 'a'), true},
                 {std::string(141, 'a'), false},
                 {std::string(138, 'a') + "😀", true},
                 {std::string(139, 'a') + "😀", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::Utf16::length(c.text));
        auto editor = open();
        // The recorder keeps the calls of earlier cases, so each case compares against the count
        // before its own tap.
        const auto before = callsOf(kSubmit);
        panel->textView()->setText(c.text);
        // The text was set from code and not typed, so the change handler is called by hand to
        // bring the counter and the send button up to date before the tap.
        panel->textViewTextDidChange();
        ASSERT_TRUE(driver.tapView(panel->sendBtn()).ok);
        advance();
        EXPECT_EQ(callsOf(kSubmit), before + (c.sent ? 1 : 0));
        // A refused text leaves the editor open, so it is dismissed here before the next case
        // presents another. After a successful send the editor closes itself.
        if (!c.sent) {
            EXPECT_EQ(overlay(), "不能超过140字");
            EXPECT_EQ(panel->textView()->text(), c.text);
            editor->dismissViewControllerAnimated(false, nullptr);
            advance();
        }
    }
}

TEST_F(CourseCommentEditorTest, ACommentAndAReplyAreSentAsTheRecordGivesThem) {
    // The bodies differ only in parentid, which is left out altogether for a comment of its own.
    // The spaces around the text go out untrimmed.
    struct Case {
        std::optional<std::string> parent;
        json body;
    } cases[] = {
        {std::nullopt,
         {{"trainingid", "o2002"},
          {"userid", kUser},
          {"tag", "t2002-2"},
          {"type", 1},
          {"comment", "  空格也照发  "}}},
        {"cm8001",
         {{"trainingid", "o2002"},
          {"parentid", "cm8001"},
          {"userid", kUser},
          {"tag", "t2002-2"},
          {"type", 1},
          {"comment", "  空格也照发  "}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.dump());
        auto editor = open(c.parent);
        type("  空格也照发  ");
        ASSERT_TRUE(driver.tapView(panel->sendBtn()).ok);
        // Read before advance(), while the request is still unanswered.
        EXPECT_EQ(overlay(), "请稍后");
        advance();
        EXPECT_EQ(gateway().recorder().callsOf(kSubmit).back().bodyJson, json::array({c.body}));
        // The callback calls it a reply exactly when a parent id was given.
        EXPECT_EQ(heard.reply, c.parent.has_value());
        EXPECT_EQ(heard.index, 7);
        ASSERT_TRUE(heard.comment);
        // Stamped when the answer came, in milliseconds.
        EXPECT_GT(heard.comment->timeCreated(), 1e12);
        EXPECT_FALSE(nav->presentedViewController());
    }
    // Once for each of the two sends, and no more.
    EXPECT_EQ(heard.calls, 2);
}

TEST_F(CourseCommentEditorTest, AFailureKeepsTheTextAndLeavingCancelsARunningSend) {
    gateway().answers().set(kSubmit, demo::ServiceAnswer::failure(10005, "提交失败"));
    auto editor = open();
    type("失败了再发");
    ASSERT_TRUE(driver.tapView(panel->sendBtn()).ok);
    advance();
    EXPECT_EQ(overlay(), "提交失败");
    EXPECT_EQ(panel->textView()->text(), "失败了再发");
    EXPECT_EQ(nav->presentedViewController(), editor);
    EXPECT_EQ(heard.calls, 0);

    // The failure answer is removed so that the next send can be held at the gate and stay
    // unanswered.
    gateway().answers().remove(kSubmit);
    gateway().gate().hold(kSubmit, json::array());
    ASSERT_TRUE(driver.tapView(panel->sendBtn()).ok);
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    // The request must exist by now, because its cancellation is checked after the page has been
    // left.
    ASSERT_TRUE(editor->createCommentReq());
    // A second tap while the first runs sends nothing more.
    ASSERT_TRUE(driver.tapView(panel->sendBtn()).ok);
    // Two seconds of run loop give a second request time to turn up. Counting straight after the
    // tap could miss one that had not reached the gate yet.
    for (int i = 0; i < 20; ++i) {
        platform::RunLoop::main().runFor(0.1);
        platform::RunLoop::main().runUntilIdle(0.05);
    }
    EXPECT_EQ(gateway().gate().waiting(), 1u);
    EXPECT_TRUE(tap("取消"));
    advance();
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_TRUE(editor->createCommentReq()->isCancelled());
    // Leaving also takes down the busy overlay, which the cancelled request can no longer do with
    // an answer.
    EXPECT_FALSE(platform::StatusOverlay::current() &&
                 platform::StatusOverlay::current()->isShowing());
    // The held answer is let go only after the cancellation, and it must not reach the success
    // callback.
    gateway().gate().release(kSubmit);
    advance(0.2);
    EXPECT_EQ(heard.calls, 0);
}

}  // namespace
