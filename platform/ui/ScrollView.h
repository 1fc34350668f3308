#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/Observable.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class PanGestureRecognizer;
class RefreshFooter;
class RefreshHeader;

// A scrolling view: its content offset is its bounds' origin. Code moves the offset directly or
// animated; a finger (the driver) drags it: a drag puts the main run loop in its tracking mode,
// so work that waits for the default mode waits until the content has come to rest. Released,
// the content settles at once on its resting place (inside the content, on a page boundary when
// paging), and the listener hears of the end of the deceleration kDecelerationDuration later.
// The content offset, size and inset can be observed as values.
class ScrollView : public View {
  public:
    static constexpr double kScrollAnimationDuration = 0.3;
    static constexpr double kDecelerationDuration = 0.5;

    ScrollView();
    explicit ScrollView(const Rect& frame);
    // One released mid-drag gives the run loop its default mode back.
    ~ScrollView() override;

    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point offset);
    // Animated: the offset is set at once, the move recorded as a 0.3 s animation, and the
    // listener told when it ends.
    void setContentOffset(Point offset, bool animated);
    Size contentSize() const { return contentSize_.get(); }
    void setContentSize(Size size) { contentSize_.set(size); }
    EdgeInsets contentInset() const { return contentInset_.get(); }
    // At rest the content moves back inside the new insets' edges.
    void setContentInset(EdgeInsets insets);
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(EdgeInsets insets) { indicatorInsets_ = insets; }
    Observable<Point>& contentOffsetObservable() { return contentOffset_; }
    Observable<Size>& contentSizeObservable() { return contentSize_; }
    Observable<EdgeInsets>& contentInsetObservable() { return contentInset_; }
    // The offsets the content rests between: its top-left and bottom-right, insets included.
    Point minimumContentOffset() const;
    Point maximumContentOffset() const;

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounces) { alwaysBounceVertical_ = bounces; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounces) { alwaysBounceHorizontal_ = bounces; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }

    // Zooming scales the listener's zooming view; without one it does nothing.
    double zoomScale() const { return zoomScale_; }
    void setZoomScale(double scale, bool animated = false);
    double minimumZoomScale() const { return minimumZoom_; }
    void setMinimumZoomScale(double scale) { minimumZoom_ = scale; }
    double maximumZoomScale() const { return maximumZoom_; }
    void setMaximumZoomScale(double scale) { maximumZoom_ = scale; }

    // The view's own recogniser behind a finger's drags (ScrollViewPanGestureRecognizer), one of
    // its gesture recognisers from the start and never null; a page may make it wait for another
    // recogniser's failure.
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

    // A finger on the content: it touches down and starts dragging, moves the content offset by
    // `delta` (beyond the content's edges only when the view bounces), and lifts, with a
    // velocity in points per second. Each returns false when the view does not scroll now.
    bool isTracking() const { return dragging_.get(); }
    bool isDragging() const { return dragging_.get(); }
    bool isDecelerating() const { return decelerating_; }
    Observable<bool>& draggingObservable() { return dragging_; }
    bool beginDraggingByUser();
    bool dragByUser(Point delta);
    bool endDraggingByUser(Point velocity = {});

    // The refresh kit's pull-to-refresh header and load-more footer, shown above and below the
    // content; setting one replaces the one before.
    const std::shared_ptr<RefreshHeader>& mj_header() const { return header_; }
    void setMj_header(std::shared_ptr<RefreshHeader> header);
    const std::shared_ptr<RefreshFooter>& mj_footer() const { return footer_; }
    void setMj_footer(std::shared_ptr<RefreshFooter> footer);

    void setBounds(const Rect& bounds) override;

  protected:
    // The listener: a list's own listener stands in for it.
    virtual std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return delegate(); }
    // After the content offset moved, before the listener hears of it.
    virtual void contentOffsetDidChange() {}

  private:
    Point restingOffset(Point from, Point velocity) const;
    bool bouncesVertically() const;
    bool bouncesHorizontally() const;
    void endDecelerating(std::uint64_t drag);

    WeakRef<ScrollViewDelegate> delegate_;
    Observable<Point> contentOffset_;
    Observable<Size> contentSize_;
    Observable<EdgeInsets> contentInset_;
    EdgeInsets indicatorInsets_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool scrollsToTop_ = true;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    double zoomScale_ = 1;
    double minimumZoom_ = 1;
    double maximumZoom_ = 1;
    std::shared_ptr<PanGestureRecognizer> pan_;
    Observable<bool> dragging_{false};
    bool decelerating_ = false;
    std::uint64_t drags_ = 0;
    std::shared_ptr<RefreshHeader> header_;
    std::shared_ptr<RefreshFooter> footer_;
};

}  // namespace platform
