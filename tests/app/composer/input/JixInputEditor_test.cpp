// The input bar's edits as a table: each case plays keys, deletions, keyboard emoji and reply
// prefixes on a text and checks the text and the emoji ranges left.

#include "app/composer/input/JixInputEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Utf16;
using platform::Utf16Range;

struct Step {
    enum Kind { Change, Emoji, KeyDelete, Prefix } kind;
    Utf16Range range{};
    std::string text;
};

Step typed(std::size_t at, std::string text) {
    return {Step::Change, {at, 0}, std::move(text)};
}
Step deleted(std::size_t at, std::size_t length = 1) {
    return {Step::Change, {at, length}, ""};
}
Step emoji(std::string code) {
    return {Step::Emoji, {}, std::move(code)};
}
Step keyDelete() {
    return {Step::KeyDelete, {}, ""};
}
Step prefix(std::string name) {
    return {Step::Prefix, {}, std::move(name)};
}

// Plays a step as the text view would: an allowed change is applied as asked, a refused one
// leaves the text the editor gives, or the text as it was.
std::string play(JixInputEditor& editor, std::string text, const Step& step) {
    switch (step.kind) {
        case Step::Change: {
            const auto verdict = editor.shouldChange(text, step.range, step.text);
            if (verdict.allow) return *Utf16::replacing(text, step.range, step.text);
            return verdict.text.value_or(text);
        }
        case Step::Emoji:
            return editor.appendEmoji(text, step.text);
        case Step::KeyDelete:
            return editor.deleteBackward(text);
        case Step::Prefix:
            return editor.setPreText(text, step.text);
    }
    return text;
}

struct Case {
    const char* name;
    std::string start;
    std::vector<Step> steps;
    std::string text;
    std::vector<Utf16Range> ranges;
};

TEST(JixInputEditorTest, EditsKeepEmojiAndReplyUnitsWhole) {
    const std::string five(5, 'x');
    const std::vector<Case> cases = {
        {"an emoji is stored where it lands", "ab", {emoji("/色")}, "ab/色", {{2, 2}}},
        {"typing before an emoji moves it",
         "ab",
         {emoji("/色"), typed(0, "x")},
         "xab/色",
         {{3, 2}}},
        {"typing right at an emoji's start moves it",
         "ab",
         {emoji("/色"), typed(2, "好")},
         "ab好/色",
         {{3, 2}}},
        {"typing into an emoji forgets it", "ab", {emoji("/色"), typed(3, "x")}, "ab/x色", {}},
        {"a pasted text moves later emoji by its length",
         "ab",
         {emoji("/色"), typed(1, "123")},
         "a123b/色",
         {{5, 2}}},
        {"deleting inside an emoji removes it whole and moves later ones",
         "ab",
         {emoji("/微笑"), emoji("/色"), deleted(4)},
         "ab/色",
         {{2, 2}}},
        {"deleting before an emoji moves it left",
         "abcd",
         {emoji("/色"), deleted(0, 2)},
         "cd/色",
         {{2, 2}}},
        {"the delete key takes keyboard emoji whole",
         "a",
         {emoji("/微笑"), emoji("/色"), keyDelete(), keyDelete()},
         "a",
         {}},
        {"the delete key takes one character after a typed one",
         "a",
         {emoji("/色"), typed(3, "z"), keyDelete()},
         "a/色",
         {{1, 2}}},
        {"the delete key takes a surrogate pair whole", "a😀", {keyDelete()}, "a", {}},
        {"deleting a reply's \"]\" keeps what was typed after it",
         "hello",
         {prefix("张三"), emoji("/色"), deleted(6)},
         "hello/色",
         {{5, 2}}},
        {"a \"]\" without \"[\" is an ordinary character",
         "a]b",
         {emoji("/色"), deleted(1)},
         "ab/色",
         {{2, 2}}},
        {"the prefix moves the emoji after it",
         "hello",
         {emoji("/色"), prefix("张三")},
         "[回复@张三]hello/色",
         {{12, 2}}},
        {"a second prefix takes the first one's place",
         "hello",
         {emoji("/色"), prefix("张三"), prefix("李四五")},
         "[回复@李四五]hello/色",
         {{13, 2}}},
        {"a second prefix takes the first one's place on a short text too",
         "ab",
         {prefix("张三"), prefix("李四")},
         "[回复@李四]ab",
         {}},
    };
    for (const auto& c : cases) {
        JixInputEditor editor;
        std::string text = c.start;
        for (const auto& step : c.steps) text = play(editor, text, step);
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_EQ(editor.emojiRangeArray(), c.ranges) << c.name;
    }
}

TEST(JixInputEditorTest, TypingStopsPastFiveHundredUnitsButKeyboardEmojiGoOn) {
    // 250 characters of two units each: 500 units, one more key is allowed.
    std::string text;
    for (int i = 0; i < 250; ++i) text += "😀";
    JixInputEditor editor;
    EXPECT_TRUE(editor.shouldChange(text, {500, 0}, "a").allow);
    text += "a";
    const auto refused = editor.shouldChange(text, {501, 0}, "b");
    EXPECT_FALSE(refused.allow);
    EXPECT_FALSE(refused.text);
    // Deleting is still allowed, and so are emoji from the keyboard.
    EXPECT_TRUE(editor.shouldChange(text, {500, 1}, "").allow);
    text = editor.appendEmoji(text, "/微笑");
    EXPECT_EQ(Utf16::length(text), 504u);
    EXPECT_EQ(editor.emojiRangeArray(), (std::vector<Utf16Range>{{501, 3}}));
}

TEST(JixInputEditorTest, AShortTextForgetsTheStoredPrefix) {
    JixInputEditor editor;
    auto text = editor.setPreText("hello", "张三");
    EXPECT_EQ(editor.preText(), "[回复@张三]");
    // The person deleted the text down to a few characters: the stored prefix is forgotten, so
    // nothing is cut from the front.
    text = editor.setPreText("[回复", "李四");
    EXPECT_EQ(text, "[回复@李四][回复");
    EXPECT_EQ(editor.preText(), "[回复@李四]");
}

}  // namespace
