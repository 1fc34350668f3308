/*
 * Scrolls content by moving the view's bounds origin, and turns a finger's touch, moves and
 * release into offset changes and listener calls. A change of offset goes through setBounds, which
 * runs the subclass hook, then the observers, then the listener. A drag passes through
 * beginDraggingByUser, dragByUser and endDraggingByUser; a release that still has to travel posts
 * endDecelerating. These steps share dragging_, decelerating_ and drags_, and switch the main run
 * loop's mode along with them.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollViewPanGestureRecognizer.h"

namespace platform {

namespace {

// A page index along one axis: the velocity's sign picks the next page, else the nearer one.
double pageIndex(double offset, double page, double velocity) {
    // Offset 400 on a 320 page gives 1.25: page 2 for a positive velocity, page 1 for a negative
    // or zero one. Exactly on a boundary, ceil and floor both keep the current page.
    const double at = offset / page;
    if (velocity > 0) return std::ceil(at);
    if (velocity < 0) return std::floor(at);
    return std::round(at);
}

}  // namespace

ScrollView::ScrollView() : pan_(make<ScrollViewPanGestureRecognizer>(*this)) {
    setClipsToBounds(true);
    addGestureRecognizer(pan_);
}

ScrollView::ScrollView(const Rect& frame) : ScrollView() {
    setFrame(frame);
}

ScrollView::~ScrollView() {
    // The posted endDecelerating holds the view weakly and cannot restore the mode once the view
    // is gone, so it is restored here.
    if (dragging_.get() || decelerating_) RunLoop::main().setMode(RunLoopMode::Default);
}

void ScrollView::setBounds(const Rect& bounds) {
    // Read before the base call replaces the origin. A change of size alone leaves the offset
    // equal, so neither the observers nor the listener hear of a scroll.
    const Point old = contentOffset();
    View::setBounds(bounds);
    if (contentOffset() == old) return;
    contentOffsetDidChange();
    contentOffset_.set(contentOffset());
    if (auto d = scrollDelegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset) {
    if (offset == contentOffset()) {
        // Observers hear of every set, as they do on the platform.
        contentOffset_.set(offset);
        return;
    }
    setBounds({offset, bounds().size});
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    // The completion may run after the view is gone; the weak reference then lets it end without
    // calling anyone.
    WeakRef<ScrollView> self(this);
    View::animateWithDuration(
        kScrollAnimationDuration, [this, offset] { setContentOffset(offset); },
        [self](bool) {
            auto view = self.lock();
            if (!view) return;
            if (auto d = view->scrollDelegate()) d->scrollViewDidEndScrollingAnimation(*view);
        });
}

void ScrollView::setContentInset(EdgeInsets insets) {
    contentInset_.set(insets);
    // During a drag the content may lie beyond its edges, and clamping would pull it from under
    // the finger. endDraggingByUser works out the resting place from the new insets instead.
    if (dragging_.get()) return;
    const Point lowest = minimumContentOffset();
    const Point highest = maximumContentOffset();
    const Point at = contentOffset();
    const Point inside{std::clamp(at.x, lowest.x, highest.x),
                       std::clamp(at.y, lowest.y, highest.y)};
    if (inside != at) setContentOffset(inside);
}

Point ScrollView::minimumContentOffset() const {
    const EdgeInsets inset = contentInset();
    return {-inset.left, -inset.top};
}

Point ScrollView::maximumContentOffset() const {
    const EdgeInsets inset = contentInset();
    const Point lowest = minimumContentOffset();
    const Size size = contentSize();
    // Content 300 high in a view 500 high without insets would give -200; the lower bound raises
    // it to 0. The highest offset is thus never below the lowest, which std::clamp requires
    // wherever the two are used as its range.
    return {std::max(lowest.x, size.width + inset.right - bounds().width()),
            std::max(lowest.y, size.height + inset.bottom - bounds().height())};
}

bool ScrollView::bouncesVertically() const {
    return bounces_ &&
           (alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y);
}

bool ScrollView::bouncesHorizontally() const {
    return bounces_ &&
           (alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x);
}

Point ScrollView::restingOffset(Point from, Point velocity) const {
    const Point lowest = minimumContentOffset();
    const Point highest = maximumContentOffset();
    Point to = from;
    if (pagingEnabled_) {
        const Size page = bounds().size;
        // A page without width or height would mean dividing by zero, so that axis keeps its
        // offset.
        if (page.width > 0) to.x = pageIndex(from.x, page.width, velocity.x) * page.width;
        if (page.height > 0) to.y = pageIndex(from.y, page.height, velocity.y) * page.height;
    }
    // The edges win over page boundaries: 800 points of content in a 320 wide view, released at
    // 400 with a positive velocity, aims for 640 but rests at 480.
    return {std::clamp(to.x, lowest.x, highest.x), std::clamp(to.y, lowest.y, highest.y)};
}

bool ScrollView::beginDraggingByUser() {
    if (!scrollEnabled_ || !isUserInteractionEnabled()) return false;
    // A drag already under way counts as success, which lets dragByUser call this on every step
    // without repeating the announcements.
    if (dragging_.get()) return true;
    // A finger on decelerating content stops it there; that deceleration never reports its end.
    ++drags_;
    decelerating_ = false;
    RunLoop::main().setMode(RunLoopMode::Tracking);
    // Observers and the listener may drop the last reference to the view, so this one holds it
    // until the return.
    auto keep = sharedFrom(this);
    dragging_.set(true);
    if (auto d = scrollDelegate()) d->scrollViewWillBeginDragging(*this);
    return true;
}

bool ScrollView::dragByUser(Point delta) {
    if (!beginDraggingByUser()) return false;
    const Point lowest = minimumContentOffset();
    const Point highest = maximumContentOffset();
    Point to = contentOffset() + delta;
    // At 190 with a highest offset of 200, a step of 30 stops at 200 without bouncing and reaches
    // 220 with it.
    if (!bouncesHorizontally()) to.x = std::clamp(to.x, lowest.x, highest.x);
    if (!bouncesVertically()) to.y = std::clamp(to.y, lowest.y, highest.y);
    setContentOffset(to);
    return true;
}

bool ScrollView::endDraggingByUser(Point velocity) {
    if (!dragging_.get()) return false;
    auto keep = sharedFrom(this);
    // Kept apart from target, which the listener may overwrite: comparing the two later shows
    // whether the listener chose its own resting place, which is then left as it is.
    const Point computed = restingOffset(contentOffset(), velocity);
    Point target = computed;
    if (auto d = scrollDelegate()) d->scrollViewWillEndDragging(*this, velocity, target);
    // A release without velocity can still decelerate: content pulled to -50 with a lowest offset
    // of 0 has its target at 0, away from where it is.
    const bool decelerate = velocity != Point{} || target != contentOffset();
    // Cleared before the listener is told, so that insets it sets in that call clamp the offset at
    // once.
    dragging_.set(false);
    if (auto d = scrollDelegate()) d->scrollViewDidEndDragging(*this, decelerate);
    // A listener that changed the insets or the offset on release moves the resting place.
    if (target == computed) target = restingOffset(contentOffset(), velocity);
    if (!decelerate) {
        RunLoop::main().setMode(RunLoopMode::Default);
        setContentOffset(target);
        return true;
    }
    decelerating_ = true;
    if (auto d = scrollDelegate()) d->scrollViewWillBeginDecelerating(*this);
    setContentOffset(target);
    // The number of this drag travels with the delayed call, so that the call can tell whether a
    // newer drag has begun since.
    const std::uint64_t drag = drags_;
    WeakRef<ScrollView> self(this);
    RunLoop::main().postAfter(kDecelerationDuration, [self, drag] {
        if (auto view = self.lock()) view->endDecelerating(drag);
    });
    return true;
}

void ScrollView::endDecelerating(std::uint64_t drag) {
    // The flag alone is not enough. If drag 1 is released at 0 s and drag 2 at 0.3 s, the call at
    // 0.5 s finds decelerating_ true again, but carries 1 while drags_ is 2, and is ignored; the
    // one at 0.8 s ends the deceleration.
    if (drag != drags_ || !decelerating_) return;
    decelerating_ = false;
    RunLoop::main().setMode(RunLoopMode::Default);
    if (auto d = scrollDelegate()) d->scrollViewDidEndDecelerating(*this);
}

void ScrollView::setMj_header(std::shared_ptr<RefreshHeader> header) {
    if (header_ == header) return;
    if (header_) header_->removeFromSuperview();
    header_ = std::move(header);
    if (header_) insertSubview(header_, 0);
}

void ScrollView::setMj_footer(std::shared_ptr<RefreshFooter> footer) {
    if (footer_ == footer) return;
    if (footer_) footer_->removeFromSuperview();
    footer_ = std::move(footer);
    if (footer_) insertSubview(footer_, 0);
}

void ScrollView::setZoomScale(double scale, bool animated) {
    auto d = scrollDelegate();
    auto zoomed = d ? d->viewForZoomingInScrollView(*this) : nullptr;
    if (!zoomed) return;
    // The inner max keeps the range valid when the maximum lies below the minimum: 2 and 1 give
    // the range 2 to 2.
    const double to = std::clamp(scale, minimumZoom_, std::max(minimumZoom_, maximumZoom_));
    const auto apply = [this, zoomed, to] {
        zoomScale_ = to;
        const Size size = zoomed->bounds().size;
        zoomed->setTransform(AffineTransform::scale(to, to));
        // Places the scaled view's top-left corner at the content's origin: 100 by 80 at scale 2
        // gets its centre at (100, 80) and a content size of 200 by 160.
        zoomed->setCenter({size.width * to / 2, size.height * to / 2});
        setContentSize({size.width * to, size.height * to});
    };
    if (animated) {
        View::animateWithDuration(kScrollAnimationDuration, apply);
    } else {
        apply();
    }
    if (auto listener = scrollDelegate()) listener->scrollViewDidZoom(*this);
}

}  // namespace platform
