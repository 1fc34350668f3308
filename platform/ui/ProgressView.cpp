/*
 * Keeps a clamped progress value on a bar of fixed height; the animated setter runs the plain one
 * inside an animation block, so both clamp alike.
 */
#include "platform/ui/ProgressView.h"

namespace platform {

namespace {

constexpr double kProgressAnimationDuration = 0.25;

}  // namespace

ProgressView::ProgressView() {
    setUserInteractionEnabled(false);
}

ProgressView::ProgressView(const Rect& frame) : ProgressView() {
    // The given height is ignored: 100 by 40 becomes 100 by 2.
    setFrame({frame.origin, {frame.size.width, kBarHeight}});
}

ProgressView::ProgressView(ProgressViewStyle style) : ProgressView() {
    style_ = style;
}

void ProgressView::setProgress(float progress) {
    // Negated because NaN fails every comparison; testing progress <= 0 would send it to 1.
    if (!(progress > 0)) {
        progress_ = 0;
    } else {
        progress_ = progress < 1 ? progress : 1;
    }
}

void ProgressView::setProgress(float progress, bool animated) {
    if (!animated) {
        setProgress(progress);
        return;
    }
    View::animateWithDuration(kProgressAnimationDuration,
                              [this, progress] { setProgress(progress); });
}

Size ProgressView::intrinsicContentSize() const {
    return {Size::kNoIntrinsicMetric, kBarHeight};
}

}  // namespace platform
