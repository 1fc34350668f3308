/*
 * Ties the spinner's hidden state to whether it animates and takes its square size from the style.
 */
#include "platform/ui/ActivityIndicatorView.h"

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style) : style_(style) {
    setFrame({{0, 0}, intrinsicContentSize()});
    // A spinner takes no touches, and it begins hidden because it begins stopped.
    setUserInteractionEnabled(false);
    setHidden(true);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style) {
    style_ = style;
    // Only the intrinsic size is marked stale here; this method leaves the frame set by the
    // constructor alone.
    invalidateIntrinsicContentSize();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // Applies at once to a stopped spinner, so passing false makes it appear without animating; a
    // running one stays visible.
    if (!animating_) setHidden(hides);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicatorView::intrinsicContentSize() const {
    const double side = style_ == ActivityIndicatorViewStyle::WhiteLarge ? kLargeSide : kSmallSide;
    return {side, side};
}

}  // namespace platform
