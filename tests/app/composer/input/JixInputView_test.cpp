// The composer bar driven as a person does: typing, the emoji keyboard, deleting an emoji whole,
// sending, the image sources, and a finger held on the talk button.

#include "app/composer/input/JixInputView.h"

#include <gtest/gtest.h>

#include "../VoiceFixture.h"
#include "platform/media/MP3Decoder.h"
#include "platform/ui/Button.h"

namespace voice::test {
namespace {

namespace fs = std::filesystem;
using Operation = JixInputViewDelegate::Operation;

// Plays the bar's owner and writes its calls down in said, in order, so that a test can compare
// the whole sequence at once. Moves go to their own list, which keeps them out of those
// comparisons.
struct Owner : JixInputViewDelegate {
    bool respondsTo(Operation) const override { return true; }
    // An owner whose server takes the text at once clears the bar as a reply's success does.
    bool inputViewInputText(const std::string& text) override {
        // The text is noted before the answer is given, so a refused send shows up in said too.
        // clearWhenSent hands back a callable, run here at once, while the bar is still waiting
        // for the answer.
        said.push_back("text " + text);
        if (takes && bar) bar->clearWhenSent(text)();
        return takes;
    }
    void inputViewBeginRecording() override { said.push_back("begin"); }
    void inputViewEndRecordingWithPath(const std::string& path,
                                       const std::string& duration) override {
        said.push_back("clip " + duration);
        clipPath = path;
    }
    void inputViewCancelRecording() override { said.push_back("cancel"); }
    void inputViewPickImageWithSourceType(std::int64_t type) override {
        said.push_back("pick " + std::to_string(type));
    }
    void inpuViewMoveToOrignY(double y, double) override { moves.push_back(y); }
    bool takes = true;
    // Not an owning pointer: the fixture holds the bar and sets this in SetUp. While it is null,
    // the text is taken but nothing is cleared.
    JixInputView* bar = nullptr;
    std::vector<std::string> said;
    std::vector<double> moves;
    std::string clipPath;
};

class JixInputViewTest : public VoiceFixture {
  protected:
    static constexpr double kTop = 667 - 108;

    void SetUp() override {
        VoiceFixture::SetUp();
        bar = JixInputView::initWithFrame(platform::Rect(0, kTop, 375, 260), owner);
        ASSERT_TRUE(bar);
        owner->bar = bar.get();
        page->view()->addSubview(bar);
        settle();
    }
    std::string text() { return bar->inputTextView()->text(); }
    // The emoji keyboard's button for the table's n-th emoji.
    std::shared_ptr<platform::Button> emojiKey(std::size_t n) {
        return bar->emojiKeyboard()->emojiButtonArray().at(n);
    }
    std::string emojiCode(std::size_t n) {
        return bar->emojiKeyboard()->emojiCodeArray().at(n).code;
    }
    // Expects the talk button to be on show, so callers tap the switch button first. The state
    // checks run with the finger still down, since letting go or cancelling ends that state. A
    // failed ASSERT here leaves only this helper, not the calling test.
    void holdTalk(double seconds, bool cancelled = false) {
        ASSERT_TRUE(driver.touchDown(bar->holdonButton()));
        platform::RunLoop::main().runFor(seconds);
        ASSERT_TRUE(driver.isTouching());
        EXPECT_TRUE(overlayShown());
        EXPECT_TRUE(ignoringTouches());
        EXPECT_FALSE(bar->switchButton()->isEnabled());
        ASSERT_TRUE(cancelled ? driver.touchCancel() : driver.touchUp());
    }

    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<JixInputView> bar;
};

TEST_F(JixInputViewTest, TypedTextAndAKeyboardEmojiAreSentAndAnEmojiIsDeletedWhole) {
    ASSERT_TRUE(driver.tapView(bar->inputTextView()));
    ASSERT_TRUE(driver.type("你好"));
    // The bar sits on the system keyboard.
    EXPECT_EQ(bar->frame().origin.y, 667 - 216 - 44 - JixInputView::kPageTop);

    ASSERT_TRUE(driver.tapView(bar->emojiButton()));
    EXPECT_TRUE(bar->emojiButton()->isSelected());
    EXPECT_FALSE(bar->inputTextView()->isFirstResponder());
    // 559 + 44 - 44 - 216 = 343, so the bar rises by exactly the panel's 216.
    EXPECT_EQ(bar->frame().origin.y, kTop + 44 - 44 - 216) << "the panel is open above the edge";
    ASSERT_TRUE(driver.tapView(emojiKey(0)));
    ASSERT_TRUE(driver.tapView(emojiKey(2)));
    EXPECT_EQ(text(), "你好" + emojiCode(0) + emojiCode(2));

    // Back on the system keyboard, one delete takes the last emoji whole.
    ASSERT_TRUE(driver.tapView(bar->inputTextView()));
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_EQ(text(), "你好" + emojiCode(0));
    // The newline is the return key: it sends the text and is not part of it. The emoji ranges
    // must be emptied along with the text, or they would point into whatever is typed next.
    ASSERT_TRUE(driver.type("!\n"));
    EXPECT_EQ(owner->said, (std::vector<std::string>{"text 你好" + emojiCode(0) + "!"}));
    EXPECT_EQ(text(), "");
    EXPECT_TRUE(bar->emojiRangeArray().empty());
    EXPECT_FALSE(bar->inputTextView()->isFirstResponder());
}

TEST_F(JixInputViewTest, TheKeyboardsDeleteAndSendKeys) {
    ASSERT_TRUE(driver.tapView(bar->emojiButton()));
    // Send with nothing written says nothing.
    ASSERT_TRUE(driver.tapView(bar->emojiKeyboard()->sendButton()));
    EXPECT_TRUE(owner->said.empty());
    // Emoji 1 is tapped before emoji 0, so what delete takes is the last one entered and not the
    // last in the table.
    for (std::size_t n : {1, 0}) ASSERT_TRUE(driver.tapView(emojiKey(n)));
    ASSERT_TRUE(driver.tapView(bar->emojiKeyboard()->deleteButton()));
    EXPECT_EQ(text(), emojiCode(1));
    // An owner that refuses the text, or whose server has not taken it yet, leaves it.
    owner->takes = false;
    ASSERT_TRUE(driver.tapView(bar->emojiKeyboard()->sendButton()));
    EXPECT_EQ(text(), emojiCode(1));
    owner->takes = true;
    ASSERT_TRUE(driver.tapView(bar->emojiKeyboard()->sendButton()));
    EXPECT_EQ(text(), "");
    // Two equal entries: the refused send and the one that was taken.
    EXPECT_EQ(owner->said,
              (std::vector<std::string>{"text " + emojiCode(1), "text " + emojiCode(1)}));
}

TEST_F(JixInputViewTest, TheReturnKeyOnAnEmptyTextKeepsTheKeyboard) {
    ASSERT_TRUE(driver.tapView(bar->inputTextView()));
    // With nothing to send, return neither calls the owner nor lowers the keyboard, unlike a
    // return that sends.
    ASSERT_TRUE(driver.type("\n"));
    EXPECT_TRUE(owner->said.empty());
    EXPECT_TRUE(bar->inputTextView()->isFirstResponder());
}

TEST_F(JixInputViewTest, AReplyPrefixIsDeletedAsOneUnitAndTheReplyStays) {
    ASSERT_TRUE(driver.tapView(bar->inputTextView()));
    ASSERT_TRUE(driver.type("谢谢分享"));
    bar->setPreText("张三");
    EXPECT_EQ(text(), "[回复@张三]谢谢分享");
    bar->setPreText("李四");
    EXPECT_EQ(text(), "[回复@李四]谢谢分享");
    // [回复@李四] is 7 UTF-16 units, so the caret stands just behind the closing bracket. One delete
    // hits the bracket and takes the whole prefix.
    bar->inputTextView()->setSelectedRange({7, 0});
    ASSERT_TRUE(driver.deleteBackward());
    EXPECT_EQ(text(), "谢谢分享");
}

TEST_F(JixInputViewTest, TheTextRowGrowsWithTheTextUpToItsLimit) {
    EXPECT_EQ(bar->upperHeight(), 44);
    ASSERT_TRUE(driver.tapView(bar->inputTextView()));
    // Taken after the tap has raised the keyboard, so that the later comparison sees only the
    // growth of the row.
    const double rest = bar->frame().origin.y;
    ASSERT_TRUE(driver.type(std::string(60, 'w')));
    EXPECT_GT(bar->upperHeight(), 44);
    EXPECT_LT(bar->frame().origin.y, rest) << "the bar grows upwards";
    ASSERT_TRUE(driver.type(std::string(400, 'w')));
    // 460 characters are past the limit: the row stops at 102 and the text view at 90, 12 less.
    EXPECT_EQ(bar->upperHeight(), 102);
    EXPECT_EQ(bar->inputTextView()->frame().size.height, 90);
}

TEST_F(JixInputViewTest, TheOptionsReportTheirSourceType) {
    ASSERT_TRUE(driver.tapView(bar->moreButton()));
    EXPECT_TRUE(bar->moreButton()->isSelected());
    EXPECT_TRUE(bar->emojiKeyboard()->isHidden());
    EXPECT_TRUE(driver.findText("相册"));
    // Tapped in reverse, so the reported number must be the button's index and not a count of
    // taps.
    ASSERT_TRUE(driver.tapView(bar->optionButton(1)));
    ASSERT_TRUE(driver.tapView(bar->optionButton(0)));
    EXPECT_EQ(owner->said, (std::vector<std::string>{"pick 1", "pick 0"}));
    ASSERT_TRUE(driver.tapView(bar->moreButton()));
    EXPECT_FALSE(bar->moreButton()->isSelected());
    EXPECT_EQ(bar->frame().origin.y, kTop);
    // The owner heard of both moves, the panel's opening and its closing.
    EXPECT_EQ(owner->moves, (std::vector<double>{kTop - 216, kTop}));
}

TEST_F(JixInputViewTest, HoldingTheTalkButtonRecordsAClip) {
    ASSERT_TRUE(driver.tapView(bar->switchButton()));
    EXPECT_FALSE(bar->holdonButton()->isHidden());
    EXPECT_TRUE(bar->inputTextView()->isHidden());
    holdTalk(3.7);
    // The duration is whole seconds in milliseconds: a hold of 3.7 s is reported as 3000, though
    // the decoded file keeps all 3.7 s. This is an ASSERT because the path checked below is set
    // only by the clip call.
    ASSERT_EQ(owner->said, (std::vector<std::string>{"begin", "clip 3000"}));
    EXPECT_EQ(owner->clipPath, (userFolder(kUser) / "record.mp3").string());
    const auto decoded = platform::MP3Decoder::decodeFile(owner->clipPath);
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(decoded->duration(), 3.7, 0.01);
    EXPECT_TRUE(bar->switchButton()->isEnabled());
    EXPECT_FALSE(ignoringTouches());
}

TEST_F(JixInputViewTest, AHoldTooShortIsCancelled) {
    ASSERT_TRUE(driver.tapView(bar->switchButton()));
    holdTalk(0.5);
    EXPECT_EQ(owner->said, (std::vector<std::string>{"begin", "cancel"}));
    // The hint is read before the run loop goes on, as the overlay is gone once kFadeDuration has
    // passed.
    EXPECT_EQ(hint(), JixVoiceView::kTooShortText);
    platform::RunLoop::main().runFor(JixVoiceView::kFadeDuration);
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(fs::exists(userFolder(kUser) / "record.mp3"));
}

TEST_F(JixInputViewTest, AHoldTheSystemCancelsGivesTheWindowAndTheSwitchBack) {
    ASSERT_TRUE(driver.tapView(bar->switchButton()));
    holdTalk(2.5, true);
    EXPECT_EQ(owner->said, (std::vector<std::string>{"begin", "cancel"}));
    // Unlike the test of the short hold, this one gives the run loop no time to fade: the overlay
    // has to be gone once the touch is cancelled.
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(ignoringTouches());
    EXPECT_FALSE(recorder()->isRecording());
    EXPECT_FALSE(fs::exists(userFolder(kUser) / "record.caf"));
    EXPECT_TRUE(bar->switchButton()->isEnabled());
    ASSERT_TRUE(driver.tapView(bar->switchButton()));
    EXPECT_TRUE(bar->holdonButton()->isHidden());
    EXPECT_TRUE(bar->inputTextView()->isFirstResponder());
}

}  // namespace
}  // namespace voice::test
