// Emoji codes from the keyboard as single units under both posting pages' rules: what each
// edit leaves of the text and of the recorded ranges.
#include "app/community/posting/KibTopicEmojiRanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Utf16.h"

namespace {

using platform::Utf16;
using platform::Utf16Range;
using Rules = KibTopicEmojiRanges::Rules;

// One edit: an emoji key (a code, "delete"), or a text view change at a range.
struct Step {
    // A key step uses only the text. A change step uses both fields: the text replaces the range,
    // and an empty text deletes it.
    enum Kind { key, change } kind;
    std::string text;
    Utf16Range range{};
};

// The word "delete" stands for the emoji keyboard's delete key; any other text is appended as a
// code.
Step key(std::string code) {
    return {Step::key, std::move(code)};
}
// An insertion is a change of a zero-length range. Offsets count UTF-16 units, so an emoji such as
// 😀 takes two.
Step typed(std::size_t at, std::string text) {
    return {Step::change, std::move(text), {at, 0}};
}
// The offset is that of the first unit removed, not of the caret: after "x/微笑", backspace(3) takes
// the last unit, "笑".
Step backspace(std::size_t at, std::size_t length = 1) {
    return {Step::change, "", {at, length}};
}

// Runs the steps as the page does: an allowed change is made by the text view itself.
std::string run(KibTopicEmojiRanges& ranges, const std::vector<Step>& steps) {
    std::string text;
    for (const auto& step : steps) {
        // A key returns the whole new text, so nothing is left for the text view to do.
        if (step.kind == Step::key) {
            text =
                step.text == "delete" ? ranges.deleteKey(text) : ranges.appendCode(text, step.text);
            continue;
        }
        // There are three outcomes: an allowed edit is made here, a refused one may bring its own
        // text, and a refused one without text leaves everything as it was.
        const auto edit = ranges.shouldChange(text, step.range, step.text);
        if (edit.allow) {
            // A range that does not fit the text gives no result, and the text then stays
            // unchanged.
            text = Utf16::replacing(text, step.range, step.text).value_or(text);
        } else if (edit.text) {
            text = *edit.text;
        }
    }
    return text;
}

// The expected text and the recorded ranges, as start and length, after all steps have run.
struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string circleText;
    std::vector<Utf16Range> circleRanges;
    // Where the class page's rules differ; else the same as the circle page's.
    std::optional<std::string> classText = std::nullopt;
    // No value means the same as on the circle page, while an empty list is a real expectation of
    // no ranges.
    std::optional<std::vector<Utf16Range>> classRanges = std::nullopt;
};

// Only codes from the keyboard are recorded, so a hand-typed "/微笑" loses one unit at a time.
// Ranges follow the text: in "ab/色" the code is {2, 2}, a paste of three units at 0 makes it {5,
// 2}, and a backspace at 6 then takes both units. The two rules part when the whole of "/微笑ab" is
// deleted: the circle page removes just the code and keeps "ab", the class page empties the text.
TEST(KibTopicEmojiRangesTest, EditsUnderEachPagesRules) {
    // "/微笑" is three units, "/色" two, "/ABCD" stands for a code of four.
    const std::vector<Case> cases = {
        {"keyboard delete of a three-unit code",
         {typed(0, "ab"), key("/微笑"), key("delete")},
         "ab",
         {}},
        {"keyboard delete of a two-unit code",
         {typed(0, "ab"), key("/色"), key("delete")},
         "ab",
         {}},
        {"keyboard delete of one typed unit after a code",
         {key("/微笑"), typed(3, "c"), key("delete")},
         "/微笑",
         {{0, 3}}},
        {"keyboard delete of one unit of a four-unit code",
         {key("/ABCD"), key("delete")},
         "/ABC",
         {}},
        {"two codes deleted whole one after the other",
         {typed(0, "hi"), key("/色"), key("/微笑"), key("delete"), key("delete")},
         "hi",
         {}},
        {"keyboard delete of a pair leaves no half", {typed(0, "a😀"), key("delete")}, "a", {}},
        {"backspace just after a code", {typed(0, "x"), key("/微笑"), backspace(3)}, "x", {}},
        {"backspace inside a code keeps what is around it",
         {typed(0, "x"), key("/微笑"), typed(4, "y"), backspace(2)},
         "xy",
         {}},
        {"backspace after a hand-typed code removes one unit",
         {typed(0, "/微笑"), backspace(2)},
         "/微",
         {}},
        {"paste before a code moves its range",
         {typed(0, "ab"), key("/色"), typed(0, "XYZ")},
         "XYZab/色",
         {{5, 2}}},
        {"backspace after the pasted text still takes the code whole",
         {typed(0, "ab"), key("/色"), typed(0, "XYZ"), backspace(6)},
         "XYZab",
         {}},
        {"typing at a code's start breaks it up",
         {typed(0, "ab"), key("/色"), typed(2, "c")},
         "abc/色",
         {}},
        {"a deletion over a code's start drops the code",
         {typed(0, "a"), key("/微笑"), typed(4, "b"), backspace(0, 2)},
         "微笑b",
         {}},
        {"deleting the whole text that starts with a code",
         {key("/微笑"), typed(3, "ab"), backspace(0, 5)},
         "ab",
         {},
         "",
         std::vector<Utf16Range>{}},
        {"deleting the whole text that starts with plain text",
         {typed(0, "ab"), key("/微笑"), backspace(0, 5)},
         "",
         {}},
    };
    for (const auto rules : {Rules::circleTopic, Rules::classTopic}) {
        for (const auto& c : cases) {
            // A new object for each case, since ranges recorded in one case would otherwise reach
            // into the next.
            KibTopicEmojiRanges ranges(rules);
            const auto text = run(ranges, c.steps);
            const bool classRules = rules == Rules::classTopic;
            const auto& wantText = classRules && c.classText ? *c.classText : c.circleText;
            const auto& wantRanges = classRules && c.classRanges ? *c.classRanges : c.circleRanges;
            const std::string which = std::string(c.name) + (classRules ? " (class)" : " (circle)");
            EXPECT_EQ(text, wantText) << which;
            EXPECT_EQ(ranges.ranges(), wantRanges) << which;
        }
    }
}

TEST(KibTopicEmojiRangesTest, ARefusedBackspacePutsTheCaretWhereTheCodeWas) {
    KibTopicEmojiRanges ranges(Rules::circleTopic);
    // The code is recorded at {2, 2} in "ab/色". Adding "cd" behind it does not move it, so the
    // range still fits.
    const auto text = ranges.appendCode("ab", "/色") + "cd";
    // Unit 3 is the second half of the code. The single-unit delete is refused and the answer
    // carries the text without the whole code, "abcd", with the caret at 2 where the code began.
    const auto edit = ranges.shouldChange(text, {3, 1}, "");
    EXPECT_FALSE(edit.allow);
    EXPECT_EQ(edit.text, "abcd");
    EXPECT_EQ(edit.caret, 2u);
    // A range the text no longer holds is never used.
    KibTopicEmojiRanges stale(Rules::circleTopic);
    // The recorded range is {0, 2}, but the text passed next has one unit. The range would end
    // past it, so the delete counts as a plain one.
    stale.appendCode("", "/色");
    EXPECT_TRUE(stale.shouldChange("/", {0, 1}, "").allow);
}

}  // namespace
