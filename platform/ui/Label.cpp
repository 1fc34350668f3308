/*
 * Measures a label's text and places it in its bounds. Setters that affect layout drop the kept
 * measurements and ask for new layout and display; the size queries then go through one small
 * per-width cache and round up to whole pixels. Drawing here records the rectangle the text
 * occupies.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

Label::Label() {
    setUserInteractionEnabled(false);
    setOpaque(false);
}

Label::Label(const Rect& frame) : Label() {
    setFrame(frame);
}

const std::string& Label::text() const {
    return attributed_ ? attributed_->string() : text_;
}

void Label::setText(std::string text) {
    text_ = std::move(text);
    attributed_.reset();
    textChanged();
}

void Label::setAttributedText(std::optional<AttributedString> text) {
    attributed_ = std::move(text);
    // Kept in step with the attributed string; passing nothing leaves the label empty rather than
    // bringing back earlier plain text.
    text_ = attributed_ ? attributed_->string() : std::string();
    textChanged();
}

void Label::setFont(const Font& font) {
    font_ = font;
    textChanged();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0, meaning no limit.
    numberOfLines_ = std::max(0, lines);
    textChanged();
}

void Label::setLineBreakMode(LineBreakMode mode) {
    lineBreakMode_ = mode;
    textChanged();
}

void Label::setPreferredMaxLayoutWidth(double width) {
    preferredMaxLayoutWidth_ = width;
    textChanged();
}

void Label::textChanged() {
    keptMeasurements_ = 0;
    nextMeasurement_ = 0;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

TextLayout Label::layoutAtWidth(double width) const {
    return layoutIn(width, 0, numberOfLines_);
}

TextLayout Label::layoutIn(double width, double height, int lines) const {
    TextMeasurer::Limits limits;
    limits.width = width;
    limits.height = height;
    limits.maxLines = lines;
    // Truncating modes are measured as word wrapping; only character wrapping breaks lines
    // differently.
    limits.lineBreakMode = lineBreakMode_ == LineBreakMode::ByCharWrapping
                               ? LineBreakMode::ByCharWrapping
                               : LineBreakMode::ByWordWrapping;
    if (attributed_) return TextMeasurer::layout(*attributed_, font_, limits);
    return TextMeasurer::layout(text_, font_, limits);
}

Size Label::measuredSizeAtWidth(double width) const {
    // Zero, negative, infinite and NaN widths share the one key 0. A NaN key would never equal
    // itself and so never be found.
    if (!(width > 0 && std::isfinite(width))) width = 0;
    for (std::size_t i = 0; i < keptMeasurements_; ++i) {
        if (measurements_[i].width == width) return measurements_[i].size;
    }
    const Size size = layoutAtWidth(width).size;
    measurements_[nextMeasurement_] = {width, size};
    // The slots are reused in turn: a fifth width overwrites the first.
    nextMeasurement_ = (nextMeasurement_ + 1) % kKeptMeasurements;
    keptMeasurements_ = std::min(keptMeasurements_ + 1, kKeptMeasurements);
    return size;
}

Size Label::sizeThatFits(Size size) const {
    // A single line does not wrap, so the offered width is ignored and the natural width is
    // returned.
    const double width = numberOfLines_ == 1 ? 0 : size.width;
    return Screen::mainScreen().ceilToPixel(measuredSizeAtWidth(width));
}

Size Label::intrinsicContentSize() const {
    const double width = numberOfLines_ == 1 ? 0 : preferredMaxLayoutWidth_;
    return Screen::mainScreen().ceilToPixel(measuredSizeAtWidth(width));
}

double Label::intrinsicHeightForWidth(double width) const {
    if (numberOfLines_ == 1) return intrinsicContentSize().height;
    return Screen::mainScreen().ceilToPixel(measuredSizeAtWidth(width).height);
}

Rect Label::textRectForBounds(const Rect& bounds, int numberOfLines) const {
    const double height = layoutIn(bounds.width(), bounds.height(), numberOfLines).size.height;
    // Text 20 high in bounds 50 high starts 15 down; taller text is cut to the bounds and starts
    // at their top.
    const double h = std::min(bounds.height(), Screen::mainScreen().ceilToPixel(height));
    return {bounds.minX(), bounds.minY() + (bounds.height() - h) / 2, bounds.width(), h};
}

void Label::drawRect(const Rect&) {
    drawTextInRect(bounds());
}

void Label::drawTextInRect(const Rect& rect) {
    drawnTextRect_ = textRectForBounds(rect, numberOfLines_);
}

}  // namespace platform
