#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GestureDispatch.h"
#include "platform/ui/Touch.h"

namespace platform {

class Control;
class Timer;
class View;
class Window;

// One finger on the screen over time, delivered as the platform delivers it. Down: the view the
// window's hit test finds gets touches-began, the first enabled control on the way up follows the
// finger (touch down), and each long-press recogniser there waits on the main run loop for its
// minimum duration. A move: touches-moved, the control's drag events, and once the finger has
// gone further than a tap allows, the pans there may begin (a long press still waiting fails).
// A long press whose time comes while the finger stays begins. The lift ends what began, or is
// a tap: the tap recognisers are asked, then the control (up inside or outside) or the first
// view on the way up that takes a tap. A system cancel cancels all. A recogniser that begins and
// cancels touches in its view sends the views and the control a cancel at that moment.
class TouchSequence : public std::enable_shared_from_this<TouchSequence> {
  public:
    // How far a finger may move and still tap (or hold for a long press).
    static constexpr double kTapSlop = 10;

    struct Outcome {
        // The view that took the tap (a control, or a view that takes taps), if one did.
        View* tookTap = nullptr;
        // The first recogniser that recognised the touch, if any.
        std::shared_ptr<GestureRecognizer> recognized;
        // A recogniser kept the touch from the views.
        bool cancelled = false;
        // A disabled control passed the tap on.
        bool passedDisabled = false;
    };

    // Down on `touched` (the view the hit test found) at a point of its window.
    static std::shared_ptr<TouchSequence> begin(const std::shared_ptr<View>& touched, Point at);
    ~TouchSequence();

    const std::shared_ptr<View>& view() const { return view_; }
    Point location() const { return location_; }
    Point startLocation() const { return start_; }
    bool isActive() const { return active_; }
    // The control following the finger, if one does.
    Control* control() const { return control_.get(); }
    const GestureDispatch::Recognizers& began() const { return began_; }

    void moveTo(Point at);
    // Every long press still waiting begins now, as when the finger stayed long enough.
    void holdLongEnough();
    Outcome lift();
    void cancel();

  private:
    struct Waiting {
        std::shared_ptr<GestureRecognizer> recognizer;
        std::shared_ptr<Timer> timer;
    };
    TouchSequence(const std::shared_ptr<View>& touched, Point at);
    void start();
    void pressLasted(const std::shared_ptr<GestureRecognizer>& recognizer);
    void beginPans();
    void tryBegin(const std::shared_ptr<GestureRecognizer>& recognizer, Point from);
    void stopWaiting();
    void beginReady();
    void failReady();
    void cancelViews();
    Outcome tap(Outcome outcome);
    Touches touches(TouchPhase phase) const;
    bool insideControl() const;

    std::shared_ptr<View> view_;
    std::shared_ptr<Control> control_;
    Point start_;
    Point location_;
    bool active_ = true;
    bool moved_ = false;
    bool viewsCancelled_ = false;
    std::vector<Waiting> waiting_;
    // Long presses whose time came while one they wait for had not failed yet.
    GestureDispatch::Recognizers ready_;
    GestureDispatch::Recognizers began_;
};

}  // namespace platform
