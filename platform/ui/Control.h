#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/foundation/Observable.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {

// The platform's event bits.
using ControlEvents = std::uint32_t;
namespace control_events {
constexpr ControlEvents TouchDown = 1 << 0;
constexpr ControlEvents TouchDownRepeat = 1 << 1;
constexpr ControlEvents TouchDragInside = 1 << 2;
constexpr ControlEvents TouchDragOutside = 1 << 3;
constexpr ControlEvents TouchDragEnter = 1 << 4;
constexpr ControlEvents TouchDragExit = 1 << 5;
constexpr ControlEvents TouchUpInside = 1 << 6;
constexpr ControlEvents TouchUpOutside = 1 << 7;
constexpr ControlEvents TouchCancel = 1 << 8;
constexpr ControlEvents ValueChanged = 1 << 12;
constexpr ControlEvents EditingDidBegin = 1 << 16;
constexpr ControlEvents EditingChanged = 1 << 17;
constexpr ControlEvents EditingDidEnd = 1 << 18;
constexpr ControlEvents EditingDidEndOnExit = 1 << 19;
constexpr ControlEvents AllTouchEvents = 0x0FFF;
constexpr ControlEvents AllEditingEvents = 0x000F0000;
constexpr ControlEvents AllEvents = 0xFFFFFFFF;
}  // namespace control_events

// The platform's state bits.
using ControlState = unsigned;
namespace control_state {
constexpr ControlState Normal = 0;
constexpr ControlState Highlighted = 1 << 0;
constexpr ControlState Disabled = 1 << 1;
constexpr ControlState Selected = 1 << 2;
}  // namespace control_state

enum class ControlContentHorizontalAlignment { Center = 0, Left, Right, Fill };
enum class ControlContentVerticalAlignment { Center = 0, Top, Bottom, Fill };

// A control: enabled (observable), selected and highlighted states, and target-action. A
// target is held weakly (a member function of a target that has gone is skipped); the action
// may take no argument or the sender (any control type: it is called when the sender is one).
class Control : public View {
  public:
    using Handler = std::function<void(Control& sender)>;

    Control();
    explicit Control(const Rect& frame);

    bool isEnabled() const { return enabled_.get(); }
    virtual void setEnabled(bool enabled);
    // Observed by pages that follow the enabled flag.
    Observable<bool>& enabledObservable() { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    ControlState state() const;
    ControlContentHorizontalAlignment contentHorizontalAlignment() const { return hAlign_; }
    void setContentHorizontalAlignment(ControlContentHorizontalAlignment a) { hAlign_ = a; }
    ControlContentVerticalAlignment contentVerticalAlignment() const { return vAlign_; }
    void setContentVerticalAlignment(ControlContentVerticalAlignment a) { vAlign_ = a; }

    template <class T>
    void addTarget(T* target, void (T::*action)(), ControlEvents events) {
        WeakRef<T> ref(target);
        addEntry(identityOf(target), action != nullptr, events, [ref, action](Control&) {
            if (auto t = ref.lock()) ((*t).*action)();
        });
    }
    template <class T, class Sender, std::enable_if_t<std::is_base_of_v<Control, Sender>, int> = 0>
    void addTarget(T* target, void (T::*action)(Sender&), ControlEvents events) {
        WeakRef<T> ref(target);
        addEntry(identityOf(target), action != nullptr, events, [ref, action](Control& sender) {
            auto* typed = dynamic_cast<Sender*>(&sender);
            if (!typed) return;
            if (auto t = ref.lock()) ((*t).*action)(*typed);
        });
    }
    template <class T, class Action>
    void addTarget(const std::shared_ptr<T>& target, Action action, ControlEvents events) {
        addTarget(target.get(), action, events);
    }
    // A handler in place of a member function; `owner` names it for removeTarget.
    template <class T>
    void addTarget(const T* owner, Handler handler, ControlEvents events) {
        addEntry(identityOf(owner), static_cast<bool>(handler), events, std::move(handler));
    }
    // Every action of the target for any of the events (of all targets for nullptr).
    template <class T>
    void removeTarget(const T* target, ControlEvents events) {
        removeEntries(identityOf(target), events);
    }
    void removeTarget(std::nullptr_t, ControlEvents events) { removeEntries(nullptr, events); }
    // The events some target listens to.
    ControlEvents allControlEvents() const;
    std::size_t targetCount() const;
    void sendActionsForControlEvents(ControlEvents events);

    // What a finger's tap does: highlight, touch down, the control's own reaction, touch up
    // inside. False (and nothing sent) while disabled or not interactive.
    bool sendTap();
    bool receiveTap() override { return sendTap(); }

    // A finger on the control over time (TouchSequence). Down highlights it and sends touch
    // down (false, and nothing sent, while disabled or not interactive); each move sends drag
    // inside or outside, after drag enter or exit when it crosses the control's reach; the
    // lift sends up inside (after the control's own reaction) or up outside; a cancel sends
    // touch cancel. Each ends the touch: later calls send nothing.
    bool beginTouch();
    void moveTouch(bool inside);
    void endTouch(bool inside);
    void cancelTouch();
    bool isTracking() const { return tracking_; }
    // The platform's reach around the control within which a finger still counts as inside.
    static constexpr double kTouchSlop = 70;
    bool touchIsInside(Point locationInWindow) const;

  protected:
    // Between touch down and touch up inside: a switch turns, a page control steps.
    virtual void didTap() {}

  private:
    struct Entry {
        const void* target;
        ControlEvents events;
        Handler handler;
    };
    void addEntry(const void* target, bool valid, ControlEvents events, Handler handler);
    void removeEntries(const void* target, ControlEvents events);
    // One address per object even through a base class.
    template <class T>
    static const void* identityOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return object ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            return object;
        }
    }

    Observable<bool> enabled_{true};
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ControlContentHorizontalAlignment hAlign_ = ControlContentHorizontalAlignment::Center;
    ControlContentVerticalAlignment vAlign_ = ControlContentVerticalAlignment::Center;
    std::vector<Entry> entries_;
};

}  // namespace platform
