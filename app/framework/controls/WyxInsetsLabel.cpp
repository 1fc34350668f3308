/*
 * Shrinks the drawing area by the insets and grows the natural size by the same amounts, so the
 * text keeps its room.
 */
#include "app/framework/controls/WyxInsetsLabel.h"

void WyxInsetsLabel::setTextInsets(const platform::EdgeInsets& insets) {
    textInsets_ = insets;
    // New insets change both the size and the drawing, so both are refreshed.
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void WyxInsetsLabel::drawTextInRect(const platform::Rect& rect) {
    const auto& i = textInsets_;
    Label::drawTextInRect({rect.minX() + i.left, rect.minY() + i.top,
                           rect.width() - i.left - i.right, rect.height() - i.top - i.bottom});
}

platform::Size WyxInsetsLabel::intrinsicContentSize() const {
    const platform::Size size = Label::intrinsicContentSize();
    const auto& i = textInsets_;
    // With insets of 5, a text 40 wide asks for 50, and drawing takes 10 off again.
    return {size.width + i.left + i.right, size.height + i.top + i.bottom};
}
