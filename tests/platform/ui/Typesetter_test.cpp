// Line layout with run delegates and attachments: suggested breaks, offsets, the index at a
// point and lines drawn as recorded text draws.
#include "platform/ui/Typesetter.h"

#include <gtest/gtest.h>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAttachment.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {
namespace {

// Size 10: "a" advances 5; the delegate on the space is a 20-wide box.
AttributedString boxed(const std::string& text, std::size_t at) {
    AttributedString s(text, TextAttributes{.font = Font::systemFontOfSize(10)});
    TextAttributes box;
    box.runDelegate = RunDelegate{16, 0, 20};
    box.named["imageUrl"] = "e1";
    s.addAttributes(box, {at, 1});
    return s;
}

TEST(TypesetterTest, SuggestsBreaksThatTreatABoxAsAnObject) {
    const Typesetter setter(boxed("ab cd", 2), Font::systemFontOfSize(10));
    // a b [box] fit 30; c does not, and a line may break after the box.
    EXPECT_EQ(setter.suggestLineBreak(0, 30), 3u);
    EXPECT_EQ(setter.suggestLineBreak(3, 30), 2u);
    EXPECT_EQ(setter.suggestLineBreak(5, 30), 0u);
    // Narrower than the box: the box still goes on a line of its own.
    EXPECT_EQ(setter.suggestLineBreak(2, 4), 1u);
    // A box at the end of a line never hangs past the width as a blank would.
    const Typesetter tail(boxed("abcd ", 4), Font::systemFontOfSize(10));
    EXPECT_EQ(tail.suggestLineBreak(0, 25), 4u);

    const Typesetter lines(AttributedString("ab\r\ncd\n"), Font::systemFontOfSize(10));
    EXPECT_EQ(lines.suggestLineBreak(0, 100), 4u);
    EXPECT_EQ(lines.suggestLineBreak(4, 100), 3u);
}

TEST(TypesetterTest, LinesKnowTheirRunsOffsetsAndTheIndexAtAPosition) {
    const Typesetter setter(boxed("ab cd", 2), Font::systemFontOfSize(10));
    const TypesetLine line = setter.createLine({0, 5});
    ASSERT_EQ(line.glyphRuns().size(), 3u);
    EXPECT_EQ(line.glyphRuns()[1].range, (Utf16Range{2, 1}));
    EXPECT_EQ(line.glyphRuns()[1].attributes.named.at("imageUrl"), "e1");
    EXPECT_DOUBLE_EQ(line.glyphRuns()[1].x, 10);
    EXPECT_DOUBLE_EQ(line.width(), 40);
    EXPECT_DOUBLE_EQ(line.ascent(), 16);
    EXPECT_DOUBLE_EQ(line.descent(), 2.5);
    struct Case {
        std::size_t index;
        double x;
    };
    for (const Case c : {Case{0, 0}, Case{2, 10}, Case{3, 30}, Case{5, 40}, Case{9, 40}})
        EXPECT_DOUBLE_EQ(line.offsetForStringIndex(c.index), c.x) << c.index;
    for (const Case c : {Case{0, 2}, Case{1, 3}, Case{2, 19}, Case{3, 21}, Case{5, 100}})
        EXPECT_EQ(line.stringIndexForPosition(c.x), c.index) << c.x;
}

TEST(TypesetterTest, AFrameFindsTheIndexOnTheLineWhoseBandHoldsThePoint) {
    AttributedString text("aaaa bbbb", TextAttributes{.font = Font::systemFontOfSize(10)});
    const Typesetter setter(text, Font::systemFontOfSize(10));
    // Lines 18 apart, the first baseline 10 below the top: bands [0, 18) and [18, 36).
    const TextFrame frame(setter, 26, 10, 18);
    ASSERT_EQ(frame.lines().size(), 2u);
    EXPECT_DOUBLE_EQ(frame.baselineOfLine(1), 28);
    EXPECT_EQ(frame.stringIndexAtPoint({6, 17}), 1u);
    EXPECT_EQ(frame.stringIndexAtPoint({6, 19}), 6u);
    EXPECT_EQ(frame.stringIndexAtPoint({6, 40}), std::nullopt);
    EXPECT_EQ(frame.stringIndexAtPoint({-1, 5}), std::nullopt);
}

TEST(TypesetterTest, AFramesLinesAreTheMeasurersLinesWithTheirLineBreaks) {
    // A long text of every kind of break, boxes (one of them on a "\r", which then breaks no
    // line) and a long word: the lines the frame makes one after another are the ones the
    // measurement of the whole text makes, each with its line break.
    std::string text;
    for (int i = 0; i < 60; ++i)
        text +=
            "今天的课程 we-should discuss (it) next week, 签到。\r\nhttp://kib.example.cn/a-b-c ";
    AttributedString boxedText(text, TextAttributes{.font = Font::systemFontOfSize(12)});
    for (std::size_t at = 3; at < boxedText.length(); at += 37)
        boxedText.addAttributes(TextAttributes{.runDelegate = RunDelegate{14, 0, 18}}, {at, 1});
    const Typesetter setter(boxedText, Font::systemFontOfSize(12));
    for (const double width : {40.0, 133.0, 300.0, 0.0}) {
        TextMeasurer::Limits limits;
        limits.width = width;
        const auto measured = TextMeasurer::layout(boxedText, Font::systemFontOfSize(12), limits);
        const TextFrame frame(setter, width, 12, 20);
        ASSERT_EQ(frame.lines().size(), measured.lines.size()) << width;
        std::size_t next = 0;
        for (std::size_t k = 0; k < measured.lines.size(); ++k) {
            const auto range = frame.lines()[k].stringRange();
            EXPECT_EQ(range.location, measured.lines[k].range.location) << width << " " << k;
            EXPECT_GE(range.end(), measured.lines[k].range.end()) << width << " " << k;
            EXPECT_EQ(range.location, next);
            next = range.end();
        }
        EXPECT_EQ(next, boxedText.length());
    }
}

TEST(TypesetterTest, ALinesRunsCarryTheirOwnCharacters) {
    AttributedString text("a😀bc\u4e2dd", TextAttributes{.font = Font::systemFontOfSize(10)});
    text.addAttributes(TextAttributes{.foregroundColor = Color::redColor()}, {1, 3});
    const Typesetter setter(text, Font::systemFontOfSize(10));
    auto context = GraphicsContext::makeRecordingContext({100, 40});
    setter.createLine({2, 4}).draw(*context, {0, 0});
    std::vector<std::string> drawn;
    for (const auto& call : context->drawCalls()) drawn.push_back(call.text);
    // The pair cut in half at the line's start is left out.
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "c\u4e2d"}));
}

TEST(TypesetterTest, ALineIsDrawnAsOneRecordedTextDrawPerRun) {
    AttributedString text("ab\n", TextAttributes{.font = Font::systemFontOfSize(10)});
    text.addAttributes(TextAttributes{.foregroundColor = Color::redColor()}, {1, 1});
    const Typesetter setter(text, Font::systemFontOfSize(10));
    auto context = GraphicsContext::makeRecordingContext({100, 40});
    // As the rich text draws: y up, the baseline 10 below the top.
    context->scaleCTM(1, -1);
    context->translateCTM(0, -10);
    setter.createLine({0, 3}).draw(*context, {4, 0});
    const auto& calls = context->drawCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "a");
    EXPECT_EQ(calls[1].text, "b");
    EXPECT_EQ(calls[1].color, Color::redColor());
    const Rect shown = calls[1].ctm.apply(calls[1].rect);
    EXPECT_DOUBLE_EQ(shown.minX(), 9);
    EXPECT_DOUBLE_EQ(shown.minY(), 10 - 9.5);
    EXPECT_DOUBLE_EQ(shown.maxY(), 10 + 2.5);
}

TEST(TextAttachmentTest, AnAttachmentTakesItsBoundsOnTheLineAndItsRunIsFound) {
    auto attachment = make<TextAttachment>();
    attachment->setImage(Image::solid(Color::redColor(), {30, 30}));
    attachment->setBounds({0, -5, 24, 24});
    AttributedString text("x");
    text.appendAttributedString(TextAttachment::attributedStringWithAttachment(attachment));
    text.appendAttributedString(AttributedString("y"));
    ASSERT_EQ(text.length(), 3u);
    EXPECT_DOUBLE_EQ(TextMeasurer::layout(text, Font::systemFontOfSize(10), {}).size.width,
                     5 + 24 + 5);
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[1].attributes.attachment, attachment);
    EXPECT_EQ(text.attributedSubstringFromRange({1, 5}).runs().front().attributes.attachment,
              attachment);
    // Without bounds the image's own size counts.
    attachment->setBounds({});
    EXPECT_DOUBLE_EQ(TextMeasurer::layout(text, Font::systemFontOfSize(10), {}).size.width,
                     5 + 30 + 5);
}

}  // namespace
}  // namespace platform
