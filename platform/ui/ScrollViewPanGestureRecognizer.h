#pragma once

#include "platform/ui/PanGestureRecognizer.h"

namespace platform {

class ScrollView;

// A scroll view's own pan: the finger's drags of its content. It takes part only in a pan along
// an axis the view scrolls on (its content is larger there, or it always bounces there), so a
// sideways swipe over a list that scrolls up and down stays with the recognisers above it (the
// navigation controller's back swipe). While it runs, the content follows the finger and is
// released with the finger's velocity.
class ScrollViewPanGestureRecognizer : public PanGestureRecognizer {
  public:
    explicit ScrollViewPanGestureRecognizer(ScrollView& owner);

    bool recognizes(const Gesture& gesture) const override;
    // Whether the owner scrolls along the translation's main axis now (along either, for none).
    bool scrollsAlong(Point translation) const;

  private:
    void follow(GestureRecognizer& recognizer);

    ScrollView& owner_;
    Point applied_;
};

}  // namespace platform
