// Measuring texts with emoji codes and links, and the views laid out for them.
#include "app/composer/richtext/JixTextImageGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/TextMeasurer.h"
#include "tests/app/composer/support/EmojiTableFixture.h"

namespace {

using platform::Utf16Range;

// At size 10 a narrow character is 5 wide and an emoji's box 15 ("　 ": 10 + 5).
constexpr double kSize = 10;

class JixTextImageGeneratorTest : public composer_test::EmojiTableFixture {
  protected:
    void SetUp() override {
        // The base has to go first: it makes the temporary folder that writeTable writes into.
        EmojiTableFixture::SetUp();
        // "/B" is the beginning of "/BB", so the table makes the search for codes choose between a
        // short and a long match.
        writeTable({"/A", "/B", "/BB"}, {"a", "b", "bb"});
    }
    static JixTextImageGenerator& generator() { return *JixTextImageGenerator::sharedGenerator(); }
    // The layout is worked out on the work queue and handed over on the main loop, so the queue is
    // drained first and the loop run after it. A fatal assertion leaves only this helper, not the
    // test that called it.
    static void layOut() {
        platform::WorkQueue::drainAll();
        ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(5.0));
    }
    // The height passed in is 0, since the layout sets the view's size; by the time this returns
    // the layout has arrived and the view can be examined.
    static std::shared_ptr<JixTextImageView> view(const std::string& text, double width = 300) {
        auto made = generator().generateTextImageViewWithFrame({10, 20, width, 0}, text,
                                                               std::nullopt, kSize);
        layOut();
        return made;
    }
};

// The ranges count UTF-16 units in the cooked text, not in the original. "x/A/BBy" becomes x, two
// spaces and y, so its codes lie at 1 and 2, and "/BB" is taken whole instead of as "/B" and a B.
// The 😀 takes two units, which puts the code after "中😀" at 3.
TEST_F(JixTextImageGeneratorTest, ComponentsPutOneSpaceInEachCodesPlace) {
    struct Case {
        std::string text, cooked;
        std::vector<Utf16Range> ranges;
        std::vector<std::string> pictures;
    };
    for (const auto& c : std::vector<Case>{
             {"ab/Acd", "ab cd", {{2, 1}}, {"a"}},
             {"x/A/BBy", "x  y", {{1, 1}, {2, 1}}, {"a", "bb"}},
             {"中😀/B", "中😀 ", {{3, 1}}, {"b"}},
             {"plain", "plain", {}, {}},
         }) {
        SCOPED_TRACE(c.text);
        const auto info = generator().getComponentsOfContent(c.text);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->cookedContent, c.cooked);
        EXPECT_EQ(info->rangeArray, c.ranges);
        EXPECT_EQ(info->imageUrlArray, c.pictures);
    }
    // Empty text gives no result at all, unlike "plain", which gives one with empty lists.
    EXPECT_FALSE(generator().getComponentsOfContent(""));
}

TEST_F(JixTextImageGeneratorTest, MeasuresEachCodeAsTheWidthOfItsBox) {
    struct Case {
        std::string text;
        double width, height, measuredWidth;
    };
    // "ab/Acd" is four characters of 5 and a box of 15, so 35. At width 30 "aaaa aaaa", 45 long,
    // breaks at its space; the wider line is 20, and the height is 12 + 6 + 12 = 30. "aaaa/A"
    // would need 35 of its 25 points, so the box moves to the second line and 20 remains the
    // widest.
    for (const auto& c : std::vector<Case>{
             {"ab/Acd", 300, 12, 35},
             // A code at a line's end counts too.
             {"ab/A", 300, 12, 25},
             {"/A/A", 300, 12, 30},
             // Two lines with 6 points between them.
             {"aaaa aaaa", 30, 30, 20},
             {"aaaa/A", 25, 30, 20},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(generator().heightForContent(c.text, kSize, c.width), c.height);
        // The width belongs to the measurement made just before, so it has to be read before
        // another text is measured.
        EXPECT_DOUBLE_EQ(generator().textImageViewWidth(), c.measuredWidth);
    }
    EXPECT_EQ(generator().heightForContent("", kSize, 300), 0);
    EXPECT_EQ(generator().heightForContent("a", 15, 300), 18);
    // Asked again (as a list's reload does), each text gives its own measurement back, width
    // and all, whatever was measured in between.
    const std::vector<std::pair<std::string, double>> asks{
        {"aaaa aaaa", 30}, {"aaaa aaaa", 300}, {"ab/A", 300}, {"aaaa aaaa", 30}};
    std::vector<std::tuple<double, double>> first;
    for (const auto& [text, width] : asks) {
        const double height = generator().heightForContent(text, kSize, width);
        first.emplace_back(height, generator().textImageViewWidth());
    }
    // The first and last asks are the same text at the same width. At 300 that text fits on one
    // line, so its result has to differ.
    EXPECT_EQ(first[0], first[3]);
    EXPECT_NE(first[0], first[1]);
    // Going backwards puts the asks in another order than the first time. The test comes before
    // the decrement, so the body sees 3 down to 0 and never an index that has wrapped.
    for (std::size_t i = asks.size(); i-- > 0;) {
        const double height = generator().heightForContent(asks[i].first, kSize, asks[i].second);
        EXPECT_EQ(std::tuple(height, generator().textImageViewWidth()), first[i]) << i;
    }
}

// Compares the generator's own measuring with a direct layout of the text the view would draw, at
// a narrow, a middle and a wide limit. If the two drift apart, a height worked out beforehand no
// longer fits the view.
TEST_F(JixTextImageGeneratorTest, MeasuresAsTheViewsBoxedTextMeasures) {
    const char* const texts[] = {
        "ab/Acd",
        "x/A/BBy /B",
        "中😀/B 第三章的案例分析/A很有意思 http://kib.example.cn/topic/12/BB",
        "/A\n/B\r\n /BB",
        "www.example.cn/a/17 /A/A/A/A/A/A/A/A",
    };
    for (const char* text : texts) {
        for (const double width : {25.0, 60.0, 300.0}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(width));
            // The components are fetched again for each width because boxedText takes them by
            // move.
            auto info = generator().getComponentsOfContent(text);
            ASSERT_TRUE(info);
            platform::TextMeasurer::Limits limits;
            limits.width = width;
            // High enough for these texts that no line is cut off, so only the width shapes the
            // layout.
            limits.height = 10000;
            limits.lineSpacing = 6;
            const auto expected = platform::TextMeasurer::layout(
                JixTextImageView::boxedText(std::move(*info), kSize, {}, false),
                platform::Font::systemFontOfSize(kSize), limits);
            // The height is rounded up to whole points; the width below is compared as it is.
            EXPECT_EQ(generator().heightForContent(text, kSize, width),
                      std::ceil(expected.size.height));
            EXPECT_DOUBLE_EQ(generator().textImageViewWidth(), expected.size.width);
        }
    }
}

TEST_F(JixTextImageGeneratorTest, AViewIsAsWideAsItsWidestLineAndDrawsItsEmojiInTheirPlaces) {
    const auto made = view("ab/Acd");
    EXPECT_EQ(made->frame(), (platform::Rect{10, 20, 35, 12}));
    ASSERT_TRUE(made->attrEmotionString());
    const auto& text = *made->attrEmotionString();
    EXPECT_EQ(text.string(), "ab cd");
    // Index 2 is the space that stands in for the code; its run delegate makes that space as wide
    // as the picture's box.
    const auto box = text.attributesAtIndex(2);
    ASSERT_TRUE(box.runDelegate);
    EXPECT_DOUBLE_EQ(box.runDelegate->width, 15);
    EXPECT_DOUBLE_EQ(box.runDelegate->ascent, 12);
    EXPECT_EQ(box.named.at("imageUrl"), "a");
    EXPECT_EQ(text.attributesAtIndex(0).foregroundColor, JixTextImageView::defaultTextColor());
    // The box starts after "ab", at 2 × 5 = 10, and its lower edge lies 5 points under the
    // baseline, hence -5.
    EXPECT_EQ(made->imageRectArray(), (std::vector<platform::Rect>{{10, -5, 15, 15}}));

    // Two codes in a row lie side by side; a second line's lie textFont + 8 lower.
    const auto two = view("/A/Ax", 30);
    EXPECT_EQ(two->imageRectArray(),
              (std::vector<platform::Rect>{{0, -5, 15, 15}, {15, -5, 15, 15}}));
    const auto wrapped = view("aaaa/A", 25);
    // The second line lies 10 + 8 = 18 points lower, so the box's edge goes from -5 to -23.
    EXPECT_EQ(wrapped->imageRectArray(), (std::vector<platform::Rect>{{0, -23, 15, 15}}));

    // Nothing is laid out or drawn for an empty text, but the view still exists and keeps its
    // origin.
    const auto empty = view("");
    EXPECT_EQ(empty->frame(), (platform::Rect{10, 20, 0, 0}));
    EXPECT_FALSE(empty->typesetter());
    EXPECT_FALSE(empty->displayContext());
}

TEST_F(JixTextImageGeneratorTest, LinksAreColouredUnderlinedAndKept) {
    const auto made = view("看 http://k.cn/a/A https://s.cn www.w.cn");
    std::vector<std::pair<Utf16Range, std::string>> links;
    for (const auto& link : made->textCheckingResultArray())
        links.emplace_back(link.range, link.url);
    EXPECT_EQ(links, (std::vector<std::pair<Utf16Range, std::string>>{
                         {{2, 13}, "http://k.cn/a"},
                         {{17, 12}, "https://s.cn"},
                         {{30, 8}, "http://www.w.cn"},
                     }));
    const auto& text = *made->attrEmotionString();
    // Index 5 lies within the first link, and index 0 is the character before it.
    const auto link = text.attributesAtIndex(5);
    EXPECT_EQ(link.foregroundColor, JixTextImageView::linkColor());
    EXPECT_EQ(link.underlineStyle, 1);
    EXPECT_EQ(text.attributesAtIndex(0).underlineStyle, 0);
    EXPECT_TRUE(made->isUserInteractionEnabled());
}

TEST_F(JixTextImageGeneratorTest, TheHighlightIsLiteralTextAndAViewWithoutLinksTakesNoTouches) {
    const auto red = platform::Color::redColor();
    auto made = generator().generateTextImageViewWithFrame_hightlightSubString(
        {0, 0, 300, 0}, "abc a.c (x abc", std::nullopt, kSize, "a.c", red);
    layOut();
    const auto& text = *made->attrEmotionString();
    // As a pattern, "a.c" would match the "abc" at the start too; only the literal text at 4 to 6
    // may turn red.
    EXPECT_NE(text.attributesAtIndex(0).foregroundColor, red);
    EXPECT_EQ(text.attributesAtIndex(4).foregroundColor, red);
    EXPECT_EQ(text.attributesAtIndex(6).foregroundColor, red);
    EXPECT_NE(text.attributesAtIndex(7).foregroundColor, red);
    EXPECT_FALSE(made->isUserInteractionEnabled());

    // A text that is no valid pattern is still found as it stands.
    made = generator().generateTextImageViewWithFrame_hightlightSubString(
        {0, 0, 300, 0}, "see (x www.k.cn", std::nullopt, kSize, "(x", red);
    layOut();
    EXPECT_EQ(made->attrEmotionString()->attributesAtIndex(4).foregroundColor, red);
    // Index 8 is in the link, which starts at 7. In a view made with a highlight, links take
    // another colour and lose their underline.
    EXPECT_EQ(made->attrEmotionString()->attributesAtIndex(8).foregroundColor,
              JixTextImageView::highlightedLinkColor());
    EXPECT_EQ(made->attrEmotionString()->attributesAtIndex(8).underlineStyle, 0);
    EXPECT_TRUE(made->isUserInteractionEnabled());
}

}  // namespace
