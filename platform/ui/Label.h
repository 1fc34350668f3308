#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace platform {

// A label: plain or attributed text in a font, colour and alignment, on `numberOfLines` lines
// (0: as many as needed). Its natural size comes from the kit's text measurement, rounded up to
// whole pixels; a multi-line label under constraints wraps at the width they give it. It takes
// no touches unless told to. Its sizes are kept per width until a setter changes what they
// depend on, so an attachment resized after it was set needs the attributed text set again.
class Label : public View {
  public:
    Label();
    explicit Label(const Rect& frame);

    // The plain text (of the attributed text when one is set).
    const std::string& text() const;
    virtual void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode mode);
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor) { minimumScaleFactor_ = factor; }
    std::optional<Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<Color> color) { shadowColor_ = color; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    std::optional<Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<Color> c) { highlightedTextColor_ = c; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // The text laid out at a width (<= 0: none) on the label's lines, unrounded.
    TextLayout layoutAtWidth(double width) const;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    double intrinsicHeightForWidth(double width) const override;
    // Where the text goes in the bounds: full width, its height, centred vertically.
    virtual Rect textRectForBounds(const Rect& bounds, int numberOfLines) const;
    // The rectangle the text was last drawn in: the display pass hands drawTextInRect the
    // bounds, and the text goes where textRectForBounds places it in the rectangle drawTextInRect
    // got, so a subclass that draws in part of its bounds passes that part on.
    const Rect& drawnTextRect() const { return drawnTextRect_; }
    void drawRect(const Rect& rect) override;
    virtual void drawTextInRect(const Rect& rect);

  private:
    // A size the text measured at a width (0: none), unrounded.
    struct Measurement {
        double width = 0;
        Size size;
    };
    // Layout passes ask a label its size many times over at the same few widths (each solver
    // round, each level of a fitted chain); the last few answers are kept until the text or the
    // way it is laid out changes.
    static constexpr std::size_t kKeptMeasurements = 4;

    void textChanged();
    TextLayout layoutIn(double width, double height, int lines) const;
    Size measuredSizeAtWidth(double width) const;

    std::string text_;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFontOfSize(Font::kLabelFontSize);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Natural;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::ByTruncatingTail;
    double preferredMaxLayoutWidth_ = 0;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    std::optional<Color> shadowColor_;
    Size shadowOffset_{0, -1};
    bool highlighted_ = false;
    std::optional<Color> highlightedTextColor_;
    bool enabled_ = true;
    Rect drawnTextRect_;
    mutable std::array<Measurement, kKeptMeasurements> measurements_{};
    mutable std::size_t keptMeasurements_ = 0;
    mutable std::size_t nextMeasurement_ = 0;
};

}  // namespace platform
