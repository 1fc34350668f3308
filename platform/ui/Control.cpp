/*
 * Holds a control's state flags and turns a touch into events for the registered handlers. A touch
 * starts in beginTouch, may move, and finishes in endTouch or cancelTouch; the tracking flag gates
 * these later steps, so without an accepted start they do nothing. Flags change before the
 * matching event goes out, because a handler may read them or call back into the control.
 */
#include "platform/ui/Control.h"

#include <algorithm>

namespace platform {

Control::Control() = default;

Control::Control(const Rect& frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
    enabled_.set(enabled);
}

void Control::setSelected(bool selected) {
    selected_ = selected;
}

void Control::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
}

ControlState Control::state() const {
    // Flags combine as bits: disabled and selected together give 2 | 4 = 6.
    ControlState s = control_state::Normal;
    if (highlighted_) s |= control_state::Highlighted;
    if (!isEnabled()) s |= control_state::Disabled;
    if (selected_) s |= control_state::Selected;
    return s;
}

void Control::addEntry(const void* target, bool valid, ControlEvents events, Handler handler) {
    if (!valid || !handler || events == 0) return;
    // Entries are not merged, so adding the same target and action twice runs it twice per event.
    entries_.push_back({target, events, std::move(handler)});
}

void Control::removeEntries(const void* target, ControlEvents events) {
    for (auto& e : entries_) {
        // Only the named bits are cleared: an entry for 65 (down and up inside) that loses 1 stays
        // with 64. A null target matches every entry.
        if (!target || e.target == target) e.events &= ~events;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.events == 0; });
}

ControlEvents Control::allControlEvents() const {
    ControlEvents all = 0;
    for (const auto& e : entries_) all |= e.events;
    return all;
}

std::size_t Control::targetCount() const {
    return entries_.size();
}

void Control::sendActionsForControlEvents(ControlEvents events) {
    // A snapshot: an action may add or remove targets, or release the control's owner.
    const auto entries = entries_;
    auto self = sharedFrom(this);
    // An entry runs once even when several of its bits are sent, and one removed by an earlier
    // handler still runs in this pass.
    for (const auto& e : entries) {
        if (e.events & events) e.handler(*this);
    }
}

bool Control::sendTap() {
    if (!beginTouch()) return false;
    endTouch(true);
    return true;
}

bool Control::beginTouch() {
    if (!isEnabled() || !isUserInteractionEnabled()) return false;
    auto self = sharedFrom(this);
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(control_events::TouchDown);
    return true;
}

void Control::moveTouch(bool inside) {
    if (!tracking_) return;
    auto self = sharedFrom(this);
    if (inside != touchInside_) {
        touchInside_ = inside;
        setHighlighted(inside);
        sendActionsForControlEvents(inside ? control_events::TouchDragEnter
                                           : control_events::TouchDragExit);
    }
    // The enter or exit handler may have ended the touch, in which case no drag event may follow.
    if (!tracking_) return;
    sendActionsForControlEvents(inside ? control_events::TouchDragInside
                                       : control_events::TouchDragOutside);
}

void Control::endTouch(bool inside) {
    if (!tracking_) return;
    auto self = sharedFrom(this);
    // Cleared before anything is sent, so a handler that ends or cancels the touch again returns
    // at once.
    tracking_ = false;
    setHighlighted(false);
    if (!inside) {
        sendActionsForControlEvents(control_events::TouchUpOutside);
        return;
    }
    // The control reacts first, so handlers of up inside see its new state.
    didTap();
    sendActionsForControlEvents(control_events::TouchUpInside);
}

void Control::cancelTouch() {
    if (!tracking_) return;
    auto self = sharedFrom(this);
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(control_events::TouchCancel);
}

bool Control::touchIsInside(Point locationInWindow) const {
    const Point at = convertPoint_fromView(locationInWindow, nullptr);
    const Rect b = bounds();
    // The edges count as inside: bounds from 0 to 100 accept -70 through 170.
    return at.x >= b.minX() - kTouchSlop && at.x <= b.maxX() + kTouchSlop &&
           at.y >= b.minY() - kTouchSlop && at.y <= b.maxY() + kTouchSlop;
}

}  // namespace platform
