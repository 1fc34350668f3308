#pragma once

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollView.h"

// A scroll view's pan recogniser lets an edge swipe recognise along with it, so that the swipe
// back works over every scroll view. Delegate is the listener to give a scroll view's pan
// recogniser.
class UIScrollView_AllowPanGestureEventPass {
  public:
    // True exactly when the first is a pan recogniser and the second a screen-edge pan one.
    static bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(
        const platform::ScrollView& scrollView, platform::GestureRecognizer& recognizer,
        platform::GestureRecognizer& other);

    class Delegate : public platform::GestureRecognizerDelegate {
      public:
        explicit Delegate(const platform::ScrollView* scrollView) : scrollView_(scrollView) {}
        bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(
            platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) override;

      private:
        platform::WeakRef<const platform::ScrollView> scrollView_;
    };
};
