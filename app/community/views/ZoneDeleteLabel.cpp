/*
 * Shows a touch as a highlight, runs the tapped_ callback when the finger lifts, and offers a
 * separate zoom effect that a caller starts itself.
 */
#include "app/community/views/ZoneDeleteLabel.h"

#include "platform/ui/Font.h"

ZoneDeleteLabel::ZoneDeleteLabel(const platform::Rect& frame) : Label(frame) {
    setUserInteractionEnabled(true);
    setTextColor(platform::Color::colorWithWhite(0.467));
    setFont(platform::Font::systemFontOfSize(13));
    setBackgroundColor(platform::Color::clearColor());
    setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
    setHighlightedTextColor(platform::Color::colorWithRed(0.286, 0.596, 0.965, 1));
}

void ZoneDeleteLabel::touchesBegan(const platform::Touches&) {
    setHighlighted(true);
}

void ZoneDeleteLabel::touchesEnded(const platform::Touches&) {
    setHighlighted(false);
    if (tapped_) tapped_();
}

void ZoneDeleteLabel::zoomAnimation() {
    // Kept outside the animation block, which needs an enlarged state to shrink from; the block
    // holds the label weakly, so the animation does not extend its life.
    setTransform(platform::AffineTransform::scale(kZoomScale, kZoomScale));
    platform::WeakRef<ZoneDeleteLabel> weak(this);
    View::animateWithDuration(kZoomDuration, [weak] {
        if (auto label = weak.lock()) label->setTransform(platform::AffineTransform::identity());
    });
}
