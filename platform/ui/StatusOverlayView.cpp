/*
 * Shows one message at a time in a centred label and records every showing in a history. Each show
 * or dismiss advances generation_, and a timed dismissal acts only if the number it captured is
 * still current.
 */
#include "platform/ui/StatusOverlayView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"

namespace platform {

StatusOverlayView::StatusOverlayView(const Rect& frame)
    : View(frame), label_(std::make_shared<Label>()) {
    setUserInteractionEnabled(false);
    setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    setHidden(true);
    label_->setNumberOfLines(0);
    label_->setTextAlignment(TextAlignment::Center);
    label_->setFont(Font::systemFontOfSize(15));
    addSubview(label_);
}

const StatusOverlayRecord* StatusOverlayView::last() const {
    return history_.empty() ? nullptr : &history_.back();
}

void StatusOverlayView::show(StatusOverlayKind kind, std::string text, double duration) {
    auto& loop = RunLoop::main();
    const double stays = kind == StatusOverlayKind::Busy ? 0 : duration;
    history_.push_back({kind, text, stays, loop.now()});
    label_->setText(std::move(text));
    const Rect b = bounds();
    const Size size = label_->sizeThatFits({b.width() * 0.7, b.height()});
    label_->setFrame(
        {b.midX() - size.width / 2, b.midY() - size.height / 2, size.width, size.height});
    showing_ = true;
    setHidden(false);
    // If a 1.5 second message is replaced after 1 second, the first timer finds a newer number and
    // leaves the second message up. Busy advances the number too, before returning, so an earlier
    // timer cannot end it.
    const std::uint64_t generation = ++generation_;
    if (kind == StatusOverlayKind::Busy) return;
    // Held weakly, so a pending timer does not keep the view alive; if the view is gone, the timer
    // does nothing.
    std::weak_ptr<View> weak = sharedFrom<View>(this);
    loop.postAfter(stays, [weak, generation] {
        auto view = std::static_pointer_cast<StatusOverlayView>(weak.lock());
        if (view && view->generation_ == generation) view->dismiss();
    });
}

void StatusOverlayView::dismiss() {
    ++generation_;
    showing_ = false;
    setHidden(true);
}

}  // namespace platform
