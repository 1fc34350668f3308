#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ui/Point.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class GestureRecognizer;
class View;

enum class GestureRecognizerState {
    Possible = 0,
    Began,
    Changed,
    Ended,
    Cancelled,
    Failed,
    Recognized = Ended,
};

// What a recogniser's delegate may decide. A delegate that leaves a method alone gives the
// platform's answer: begin, receive every touch, recognise alone.
class GestureRecognizerDelegate {
  public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
    virtual bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(
        GestureRecognizer& recognizer, GestureRecognizer& other) {
        return false;
    }
    virtual bool gestureRecognizer_shouldReceiveTouch(GestureRecognizer& recognizer,
                                                      const Touch& touch) {
        return true;
    }
};

// A gesture recogniser attached to a view. The driver plays a gesture (GestureDispatch): the
// recognisers of the touched view and its ancestors that know the gesture are asked in turn
// (deepest first), and those that begin move through their states, sending their actions at
// each change. Targets are held weakly; an action takes no argument or the recogniser (any
// recogniser type: it is called when the sender is one).
class GestureRecognizer : public Object {
  public:
    using Handler = std::function<void(GestureRecognizer& sender)>;

    GestureRecognizer() = default;
    template <class T, class Action>
    GestureRecognizer(T* target, Action action) {
        addTarget(target, action);
    }
    ~GestureRecognizer() override;

    template <class T>
    void addTarget(T* target, void (T::*action)()) {
        WeakRef<T> ref(target);
        addEntry(identityOf(target), [ref, action](GestureRecognizer&) {
            if (auto t = ref.lock()) ((*t).*action)();
        });
    }
    template <class T, class Sender,
              std::enable_if_t<std::is_base_of_v<GestureRecognizer, Sender>, int> = 0>
    void addTarget(T* target, void (T::*action)(Sender&)) {
        WeakRef<T> ref(target);
        addEntry(identityOf(target), [ref, action](GestureRecognizer& sender) {
            auto* typed = dynamic_cast<Sender*>(&sender);
            if (!typed) return;
            if (auto t = ref.lock()) ((*t).*action)(*typed);
        });
    }
    template <class T, class Action>
    void addTarget(const std::shared_ptr<T>& target, Action action) {
        addTarget(target.get(), action);
    }
    // A handler in place of a member function; `owner` names it for removeTarget.
    template <class T>
    void addTarget(const T* owner, Handler handler) {
        addEntry(identityOf(owner), std::move(handler));
    }
    template <class T>
    void removeTarget(const T* target) {
        removeEntries(identityOf(target));
    }
    std::size_t targetCount() const { return entries_.size(); }

    GestureRecognizerState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    // Turning it off while a gesture goes on cancels that gesture.
    void setEnabled(bool enabled);
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<GestureRecognizerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    bool hasDelegate() const { return delegate_.identity() != nullptr; }
    // The view it is attached to, or null.
    View* view() const { return view_; }
    // When it recognises, the touched views do not get the touches (a tap reaches no control).
    bool cancelsTouchesInView() const { return cancelsTouches_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouches_ = cancels; }
    // It begins only once the other has failed.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);
    bool requiresFailureOf(const GestureRecognizer& other) const;

    // Where the gesture is, in the view's coordinates (the window's for null).
    Point locationInView(const View* view) const;

    // The kinds of gesture the driver plays.
    enum class Kind { Tap, LongPress, Pan, EdgePan };
    struct Gesture {
        Kind kind = Kind::Tap;
        int taps = 1;
        Point locationInWindow;
        // For pans: how far the finger goes, in window points.
        Point translation;
    };
    // This recogniser knows the gesture.
    virtual bool recognizes(const Gesture& gesture) const = 0;
    // Moves through the gesture's states once it may begin, sending actions at each change,
    // and back to possible.
    virtual void play(const Gesture& gesture);
    virtual std::string kindName() const = 0;

    // A finger held over time (TouchSequence): a continuous recogniser (long press, pan) that
    // may begin follows the finger, began at `at`, changed at each move, ended where it lifts
    // or cancelled, and is then possible again. `now` is the main run loop's clock.
    virtual void beginTracking(Point at, double now);
    virtual void continueTracking(Point at, double now);
    virtual void endTracking(Point at, double now);
    void cancelTracking();
    bool isTracking() const {
        return state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed;
    }

    // Ending a gesture that failed or was refused.
    void fail();
    // For GestureDispatch: where the gesture starts.
    void setLocationInWindow(Point location) { location_ = location; }

  protected:
    // Sets the state and sends the actions.
    void changeState(GestureRecognizerState state);
    void reset() { state_ = GestureRecognizerState::Possible; }

  private:
    friend class View;
    struct Entry {
        const void* target;
        Handler handler;
    };
    void addEntry(const void* target, Handler handler);
    void removeEntries(const void* target);
    template <class T>
    static const void* identityOf(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return object ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            return object;
        }
    }

    std::vector<Entry> entries_;
    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    bool enabled_ = true;
    bool cancelsTouches_ = true;
    WeakRef<GestureRecognizerDelegate> delegate_;
    View* view_ = nullptr;
    std::vector<std::weak_ptr<GestureRecognizer>> mustFail_;
    Point location_;
};

}  // namespace platform
