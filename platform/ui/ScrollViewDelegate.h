#pragma once

#include <memory>

#include "platform/ui/Point.h"

namespace platform {

class ScrollView;
class View;

// A scroll view's listener; every method is optional and defaults to the platform's answer for
// a listener that does not implement it. A table's or a collection's listener is also its
// scroll listener.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    // Every change of the content offset, by a finger or by code.
    virtual void scrollViewDidScroll(ScrollView& scrollView) {}
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) {}
    // The finger lifts; the listener may move where the content comes to rest.
    virtual void scrollViewWillEndDragging(ScrollView& scrollView, Point velocity,
                                           Point& targetContentOffset) {}
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool decelerate) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) {}
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) {}
    // After an animated setContentOffset (or a list's animated scroll to a row or an item).
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) {}
    virtual std::shared_ptr<View> viewForZoomingInScrollView(ScrollView& scrollView) {
        return nullptr;
    }
    virtual void scrollViewDidZoom(ScrollView& scrollView) {}
};

}  // namespace platform
