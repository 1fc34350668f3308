/*
 * Drives text fields and text views through a window, checking what is typed, what the delegate is
 * asked and which notifications go out. The fixture gives each test a key window; a test adds its
 * inputs there, makes one first responder and then types into it. Outcomes are read from the
 * delegates' logs or counters and from the shared notification center's record of posts. That
 * record piles up until clearPosts, so the point at which a test clears it decides what later
 * counts cover.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class TextInputTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }

    // Keeps the names that start with UIKeyboard, in the order they were posted, so text change
    // posts do not disturb the comparisons.
    std::vector<std::string> keyboardPosts() {
        std::vector<std::string> names;
        for (const auto& n : NotificationCenter::defaultCenter().posts()) {
            if (n.name.rfind("UIKeyboard", 0) == 0) names.push_back(n.name);
        }
        return names;
    }

    std::shared_ptr<Window> window;
};

// Takes at most four digits, counts what it is asked.
class CodeDelegate : public TextFieldDelegate {
  public:
    std::vector<std::string> log;
    bool allowEnd = true;
    // Works out the text as it would stand after the edit and allows it up to four UTF-16 units;
    // an edit that yields no text object is refused too. The question is logged before the answer
    // is known, so refused edits show up in the log.
    bool textField(TextField& field, Utf16Range range, const std::string& replacement) override {
        log.push_back("change " + std::to_string(range.location) + "+" +
                      std::to_string(range.length) + " '" + replacement + "'");
        const auto edited = Utf16::replacing(field.text(), range, replacement);
        return edited && Utf16::length(*edited) <= 4;
    }
    bool textFieldShouldReturn(TextField&) override {
        log.push_back("return");
        return true;
    }
    void textFieldDidBeginEditing(TextField&) override { log.push_back("begin"); }
    bool textFieldShouldEndEditing(TextField&) override { return allowEnd; }
    void textFieldDidEndEditing(TextField&) override { log.push_back("end"); }
};

TEST_F(TextInputTest, TypingGoesThroughTheDelegateInUtf16Units) {
    auto field = std::make_shared<TextField>(Rect(0, 0, 200, 30));
    window->addSubview(field);
    auto delegate = std::make_shared<CodeDelegate>();
    field->setDelegate(delegate);
    int changed = 0;
    field->addTarget(
        &changed, [&](Control&) { ++changed; }, control_events::EditingChanged);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Beginning to edit has already posted keyboard notifications; clearing them makes the first
    // text change the entry at posts()[0] below.
    NotificationCenter::defaultCenter().clearPosts();
    for (const char* key : {"1", "\xF0\x9F\x98\x80", "2", "3"}) field->insertText(key);
    EXPECT_EQ(field->text(),
              "1\xF0\x9F\x98\x80"
              "2");  // the pair counts two: "3" is refused
    EXPECT_EQ(changed, 3);
    EXPECT_EQ(
        NotificationCenter::defaultCenter().posts(UITextFieldTextDidChangeNotification).size(), 3u);
    EXPECT_EQ(NotificationCenter::defaultCenter().posts()[0].object,
              NotificationCenter::identity(field.get()));
    // The text stands at four units, so the first delete asks for 3+1 and the second for 1+2: the
    // surrogate pair goes as a whole.
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->text(), "1");
    field->insertText("\n");
    EXPECT_EQ(delegate->log,
              (std::vector<std::string>{"begin", "change 0+0 '1'", "change 1+0 '\xF0\x9F\x98\x80'",
                                        "change 3+0 '2'", "change 4+0 '3'", "change 3+1 ''",
                                        "change 1+2 ''", "return"}));
    EXPECT_TRUE(field->isFirstResponder());  // nobody listens for "did end on exit"
    // The handler does nothing: having a target for this event is enough to make the next return
    // give up first responder.
    field->addTarget(
        &changed, [](Control&) {}, control_events::EditingDidEndOnExit);
    field->insertText("\n");
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(delegate->log.back(), "end");

    // Set by code: no question, no notification.
    delegate->log.clear();
    field->setText("123456");
    EXPECT_EQ(field->text(), "123456");
    EXPECT_TRUE(delegate->log.empty());
}

TEST_F(TextInputTest, OneFirstResponderAndTheKeyboardFollowsIt) {
    auto a = std::make_shared<TextField>();
    auto b = std::make_shared<TextField>();
    window->addSubview(a);
    window->addSubview(b);
    auto da = std::make_shared<CodeDelegate>();
    auto db = std::make_shared<CodeDelegate>();
    a->setDelegate(da);
    b->setDelegate(db);
    NotificationCenter::defaultCenter().clearPosts();
    ASSERT_TRUE(a->becomeFirstResponder());
    auto& keyboard = Application::sharedApplication().keyboard();
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(keyboardPosts(), (std::vector<std::string>{UIKeyboardWillChangeFrameNotification,
                                                         UIKeyboardWillShowNotification}));
    const auto show = NotificationCenter::defaultCenter().posts(UIKeyboardWillShowNotification)[0];
    EXPECT_EQ(*show.find(UIKeyboardFrameBeginUserInfoKey)->payloadAs<Rect>(),
              Rect(0, 667, 375, 216));
    // The keyboard slides up by its own height: the top edge goes from 667 to 667 - 216 = 451.
    EXPECT_EQ(*show.find(UIKeyboardFrameEndUserInfoKey)->payloadAs<Rect>(), Rect(0, 451, 375, 216));
    EXPECT_EQ(show.find(UIKeyboardAnimationDurationUserInfoKey)->number(), 0.25);
    EXPECT_EQ(show.find(UIKeyboardAnimationCurveUserInfoKey)->number(), 7);
    // Running the loop for the animation's 0.25 seconds lets the two did posts follow the two will
    // posts, four in all.
    loop().runFor(0.25);
    EXPECT_EQ(keyboardPosts().size(), 4u);  // did change frame, did show

    // Moving to another field keeps the keyboard up.
    NotificationCenter::defaultCenter().clearPosts();
    ASSERT_TRUE(b->becomeFirstResponder());
    EXPECT_EQ(da->log.back(), "end");
    EXPECT_EQ(db->log.back(), "begin");
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), b.get());
    EXPECT_TRUE(keyboardPosts().empty());

    // A field that refuses to end keeps it, until a forced end of editing.
    db->allowEnd = false;
    // The delegate of b says no, so a cannot take over and b cannot resign. Neither attempt posts
    // for the keyboard, as the final list holds just the two hide posts.
    EXPECT_FALSE(a->becomeFirstResponder());
    EXPECT_FALSE(b->resignFirstResponder());
    // Forcing overrides the delegate's refusal but still tells it that editing ended. The loop has
    // not run since, so the did posts are not in the list yet.
    EXPECT_TRUE(window->endEditing(true));
    EXPECT_EQ(db->log.back(), "end");
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_EQ(keyboardPosts(), (std::vector<std::string>{UIKeyboardWillChangeFrameNotification,
                                                         UIKeyboardWillHideNotification}));
}

TEST_F(TextInputTest, AFieldAskedBeforeItHasAWindowTakesTheKeyboardOnceItHasOne) {
    auto container = std::make_shared<View>();
    auto field = std::make_shared<TextField>();
    container->addSubview(field);
    // The call fails for want of a window, but the wish is remembered and met when an ancestor,
    // here the container, enters one.
    EXPECT_FALSE(field->becomeFirstResponder());
    EXPECT_TRUE(field->wantsFirstResponder());
    EXPECT_FALSE(Application::sharedApplication().keyboard().isVisible());
    window->addSubview(container);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(Application::sharedApplication().keyboard().isVisible());

    // Taken out of the window, it stops being first responder.
    container->removeFromSuperview();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_FALSE(Application::sharedApplication().keyboard().isVisible());

    // A hidden field of no size still takes typing.
    auto hidden = std::make_shared<TextField>(Rect(0, 0, 0, 0));
    hidden->setHidden(true);
    window->addSubview(hidden);
    ASSERT_TRUE(hidden->becomeFirstResponder());
    hidden->insertText("x");
    EXPECT_EQ(hidden->text(), "x");
}

// Treats a line break as a send command: it is counted and refused, so it stays out of the text,
// while other edits pass.
class SendOnReturn : public TextViewDelegate {
  public:
    int sent = 0;
    int changes = 0;
    bool textView(TextView&, Utf16Range, const std::string& replacement) override {
        if (replacement == "\n") {
            ++sent;
            return false;
        }
        return true;
    }
    void textViewDidChange(TextView&) override { ++changes; }
};

TEST_F(TextInputTest, TextViewTakesLineBreaksUnlessItsDelegateRefusesThem) {
    auto view = std::make_shared<TextView>(Rect(0, 0, 110, 40));
    window->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("a");
    view->insertText("\n");
    view->insertText("b");
    EXPECT_EQ(view->text(), "a\nb");
    // The delegate comes in after three edits, so its change count ends at 1 where the
    // notification count ends at 4.
    auto delegate = std::make_shared<SendOnReturn>();
    view->setDelegate(delegate);
    view->insertText("\n");
    EXPECT_EQ(delegate->sent, 1);
    EXPECT_EQ(view->text(), "a\nb");
    // Typing replaces the selected "a" and leaves an empty selection after the new character:
    // location 1, since 中 is one unit.
    view->setSelectedRange({0, 1});
    view->insertText("中");
    EXPECT_EQ(view->text(), "中\nb");
    EXPECT_EQ(view->selectedRange(), (Utf16Range{1, 0}));
    EXPECT_EQ(delegate->changes, 1);
    EXPECT_EQ(NotificationCenter::defaultCenter().posts(UITextViewTextDidChangeNotification).size(),
              4u);
    // Two lines of system 12 inside the 8-point insets, up to whole pixels.
    EXPECT_EQ(view->sizeThatFits({110, 1000}), Size(110, 45));
}

}  // namespace
}  // namespace platform
