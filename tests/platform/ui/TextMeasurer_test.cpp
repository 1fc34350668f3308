/*
 * Lays out short strings at a size whose widths and line heights can be added up by hand, and
 * compares lines, sizes and truncation with those sums. A table drives the plain line-breaking
 * cases; separate tests cover line spacing, limits, mixed fonts and paragraph styles. Inline boxes
 * are checked differently, by laying out the same text a second way and expecting equal results.
 * Ranges are in UTF-16 units.
 */
#include "platform/ui/TextMeasurer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// With size 10 a wide character is 10 wide, any other 5, and a line 12 high.
constexpr double kSize = 10;
constexpr double kLine = kSize * Font::kLineHeight;

TEST(FontTest, AdvanceClasses) {
    const Font font = Font::systemFontOfSize(kSize);
    struct Case {
        char32_t cp;
        double advance;
    };
    // Wide characters advance by the full size, including those beyond the basic plane, and other
    // letters by half. The combining accent, the joiner and the variation selector add nothing, so
    // they take no room beside their base character; é as a single code point counts as one
    // letter.
    const Case cases[] = {
        {U'a', 5},   {U'W', 5},   {U' ', 5},   {U'中', 10},   {U'，', 10},
        {U'あ', 10}, {U'한', 10}, {U'Ａ', 10}, {0x1F600, 10}, {0x20BB7, 10},
        {0x0301, 0}, {0x200D, 0}, {0xFE0F, 0}, {U'é', 5},     {U'Ж', 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.cp));
        EXPECT_EQ(font.advance(c.cp), c.advance);
    }
    EXPECT_DOUBLE_EQ(font.lineHeight(), kLine);
    EXPECT_DOUBLE_EQ(font.ascender() - font.descender(), font.lineHeight());
    EXPECT_EQ(Font::boldSystemFontOfSize(18).description(), "bold 18");
    EXPECT_EQ(Font::fontWithName("Helvetica-Bold", 12).weight, FontWeight::Bold);
}

struct MeasureCase {
    const char* name;
    std::string text;
    double width;  // 0: no limit
    LineBreakMode mode;
    std::vector<std::string> lines;
    // The widest line, without the blanks at its end: "hello " and "world" both count 25.
    double measuredWidth;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const MeasureCase& c, std::ostream* out) {
    *out << c.name;
}

class TextMeasurerTableTest : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(TextMeasurerTableTest, BreaksLinesAndMeasures) {
    const auto& c = GetParam();
    TextMeasurer::Limits limits;
    limits.width = c.width;
    limits.lineBreakMode = c.mode;
    const TextLayout layout = TextMeasurer::layout(c.text, Font::systemFontOfSize(kSize), limits);
    std::vector<std::string> lines;
    for (const auto& line : layout.lines) {
        // Lines are compared as text cut out by their ranges, so blanks at a line's end show up
        // but the line break itself does not.
        lines.push_back(Utf16::substring(c.text, line.range.location, line.range.length));
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_DOUBLE_EQ(layout.size.width, c.measuredWidth);
    EXPECT_DOUBLE_EQ(layout.size.height, kLine * c.lines.size());
    EXPECT_FALSE(layout.truncated);
}

constexpr auto kWord = LineBreakMode::ByWordWrapping;
constexpr auto kChar = LineBreakMode::ByCharWrapping;

// A line may be filled exactly: eight 5-wide letters fit 40. At 20, 一二 would fit, but the comma
// may not open the next line, so 二 moves down with it and the lines are 一, 二， and 三. A word too
// long for the line is cut by characters: four letters take 20 of 22, a fifth would need 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextMeasurerTableTest,
    ::testing::Values(
        MeasureCase{"empty", "", 0, kWord, {}, 0},
        MeasureCase{"cjk", "中文", 0, kWord, {"中文"}, 20},
        MeasureCase{"latin", "abcd", 0, kWord, {"abcd"}, 20},
        MeasureCase{"mixed", "中文abc", 0, kWord, {"中文abc"}, 35},
        MeasureCase{"cjk wraps anywhere", "一二三四五", 25, kWord, {"一二", "三四", "五"}, 20},
        MeasureCase{"latin wraps at blanks", "hello world", 40, kWord, {"hello ", "world"}, 25},
        MeasureCase{"char wrap", "hello world", 40, kChar, {"hello wo", "rld"}, 40},
        MeasureCase{
            "long word breaks by characters", "abcdefghij", 22, kWord, {"abcd", "efgh", "ij"}, 20},
        MeasureCase{"latin word after cjk", "中文hello", 40, kWord, {"中文", "hello"}, 25},
        MeasureCase{"no line starts with a comma", "一二，三", 20, kWord, {"一", "二，", "三"}, 20},
        MeasureCase{
            "no line ends with an opening bracket", "一（二", 20, kWord, {"一", "（二"}, 20},
        MeasureCase{"after a hyphen", "well-known", 30, kWord, {"well-", "known"}, 25},
        MeasureCase{"blanks hang past the width", "ab   ", 10, kWord, {"ab   "}, 10},
        MeasureCase{"line breaks", "a\n\nb", 0, kWord, {"a", "", "b"}, 5},
        MeasureCase{"final line break opens no line", "a\r\nb\n", 0, kWord, {"a", "b"}, 5},
        MeasureCase{"pair", "\xF0\x9F\x98\x80x", 0, kWord, {"\xF0\x9F\x98\x80x"}, 15},
        MeasureCase{"joined emoji is one glyph",
                    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7",
                    0,
                    kWord,
                    {"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
                    10},
        MeasureCase{
            "combining mark stays with its letter", "abe\xCC\x81", 15, kChar, {"abe\xCC\x81"}, 15}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest takes only letters, digits and underscores in a parameter's name, and the
        // names must still differ after this replacement.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(TextMeasurerTest, LineSpacingGoesBetweenLines) {
    TextMeasurer::Limits limits;
    limits.width = 25;
    limits.lineSpacing = 4;
    const auto layout = TextMeasurer::layout("一二三四五", Font::systemFontOfSize(kSize), limits);
    ASSERT_EQ(layout.lines.size(), 3u);
    // Three lines have two gaps: 36 + 8 = 44. The third starts after two lines and two gaps, at
    // 32.
    EXPECT_DOUBLE_EQ(layout.size.height, 3 * kLine + 2 * 4);
    EXPECT_DOUBLE_EQ(layout.lines[2].originY, 2 * (kLine + 4));
}

TEST(TextMeasurerTest, LineAndHeightLimitsTruncate) {
    const Font font = Font::systemFontOfSize(kSize);
    TextMeasurer::Limits limits;
    limits.width = 25;
    limits.maxLines = 2;
    auto layout = TextMeasurer::layout("一二三四五", font, limits);
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_TRUE(layout.truncated);
    // The cut last line fills the width, as a truncated line does.
    EXPECT_DOUBLE_EQ(layout.size.width, 25);
    EXPECT_DOUBLE_EQ(layout.size.height, 2 * kLine);

    // Zero lifts the line limit, leaving the height to decide: 30 holds two lines of 12 but not
    // three, while 36 below holds three exactly.
    limits.maxLines = 0;
    limits.height = 30;
    layout = TextMeasurer::layout("一二三四五", font, limits);
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_TRUE(layout.truncated);

    limits.height = 36;
    EXPECT_FALSE(TextMeasurer::layout("一二三四五", font, limits).truncated);
}

TEST(TextMeasurerTest, AttributedRunsMeasureInTheirOwnFonts) {
    AttributedString text("a中b");
    TextAttributes big;
    big.font = Font::systemFontOfSize(20);
    // The range picks out 中 at unit 1, which measures 20 in the larger font; the other letters
    // fall back to size 10. The kern of 1 counts even after the last letter, giving 31 in all, and
    // the tallest run sets the line's height.
    text.addAttributes(big, {1, 1});
    TextAttributes spaced;
    spaced.kern = 1;
    text.addAttributes(spaced, {2, 1});
    const auto layout = TextMeasurer::layout(text, Font::systemFontOfSize(kSize), {});
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_DOUBLE_EQ(layout.size.width, 5 + 20 + 5 + 1);
    EXPECT_DOUBLE_EQ(layout.size.height, 20 * Font::kLineHeight);
    EXPECT_DOUBLE_EQ(layout.lines[0].ascent, 20 * Font::kAscender);
}

// The overload taking boxes must agree with run delegates set over the same ranges, in size, line
// ranges and line widths. The expected side is computed, not written down, so a new case needs
// just a text, its boxes and a width.
TEST(TextMeasurerTest, BoxesMeasureAsRunDelegatesOverTheSameUnits) {
    struct Case {
        std::string text;
        std::vector<LineBreaker::Box> boxes;
        double width;
    };
    for (const auto& c : std::vector<Case>{
             {"ab cd", {{{2, 1}, 15}}, 300},
             {"ab ", {{{2, 1}, 15}}, 20},
             {"  ", {{{0, 1}, 15}, {{1, 1}, 15}}, 25},
             {"aaaa aaaa ", {{{4, 1}, 15}, {{9, 1}, 15}}, 30},
             {"中😀 x\n y", {{{3, 1}, 15}, {{7, 1}, 15}}, 25},
             {"a\r\n b", {{{3, 1}, 15}}, 300},
             {"http://www.example.cn/a/1 今天 的 课", {{{26, 1}, 15}, {{29, 1}, 15}}, 60},
             {"a\u200d b", {{{2, 2}, 15}}, 300},
             {"plain text only", {}, 40},
         }) {
        SCOPED_TRACE(c.text);
        AttributedString attributed(c.text);
        for (const auto& box : c.boxes) {
            TextAttributes delegate;
            delegate.runDelegate = RunDelegate{0.8 * box.width, 0, box.width};
            attributed.addAttributes(delegate, box.range);
        }
        TextMeasurer::Limits limits;
        limits.width = c.width;
        limits.lineSpacing = 6;
        const auto font = Font::systemFontOfSize(kSize);
        const auto expected = TextMeasurer::layout(attributed, font, limits);
        const auto boxed = TextMeasurer::layout(c.text, c.boxes, font, limits);
        EXPECT_EQ(boxed.size, expected.size);
        // The loop below indexes both lists, so a difference in count has to stop the test first.
        ASSERT_EQ(boxed.lines.size(), expected.lines.size());
        for (std::size_t i = 0; i < boxed.lines.size(); ++i) {
            EXPECT_EQ(boxed.lines[i].range, expected.lines[i].range);
            EXPECT_DOUBLE_EQ(boxed.lines[i].width, expected.lines[i].width);
        }
    }
}

TEST(TextMeasurerTest, BoundingRectTakesTheParagraphStyle) {
    TextAttributes attrs;
    attrs.font = Font::systemFontOfSize(kSize);
    attrs.paragraphStyle = ParagraphStyle{3, TextAlignment::Left, LineBreakMode::ByWordWrapping};
    const AttributedString text("一二三四五", attrs);
    // At 25 wide the lines hold 2, 2 and 1 characters, so the widest is 20, and two gaps of 3 add
    // 6 to the height.
    EXPECT_EQ(TextMeasurer::boundingRect(text, {25, 1000}), Rect(0, 0, 20, 3 * kLine + 6));
    // Truncating at the tail keeps the text to one line, though a height of 1000 would hold more.
    attrs.paragraphStyle->lineBreakMode = LineBreakMode::ByTruncatingTail;
    const AttributedString oneLine("一二三四五", attrs);
    EXPECT_EQ(TextMeasurer::boundingRect(oneLine, {25, 1000}).size.height, kLine);
    EXPECT_EQ(TextMeasurer::sizeOfText("ab", Font::systemFontOfSize(14)), Size(14, 14 * 1.2));
    EXPECT_EQ(TextMeasurer::widthOfLine("中a", Font::systemFontOfSize(kSize)), 15);
}

}  // namespace
}  // namespace platform
