/*
 * Ties a refresh strip to its scroll view and holds the state that headers and footers share. On
 * attachment it drops the old observers, notes the inset, observes offset, size and dragging, and
 * then lets the subclass place itself. beginRefreshing and endRefreshing go through the virtual
 * setState, where subclasses do their inset and callback work.
 */
#include "platform/ui/RefreshComponent.h"

#include "platform/ui/ScrollView.h"

namespace platform {

RefreshComponent::RefreshComponent() {
    setAutoresizingMask(autoresizing::FlexibleWidth);
    setBackgroundColor(Color::clearColor());
}

bool RefreshComponent::isRefreshing() const {
    // A refresh waiting for a window counts as running, so pulls do not start another or change
    // the alpha.
    return state_ == RefreshState::Refreshing || state_ == RefreshState::WillRefresh;
}

void RefreshComponent::setState(RefreshState state) {
    previous_ = state_;
    state_ = state;
    setNeedsLayout();
}

void RefreshComponent::beginRefreshing() {
    // A refresh started from code had no pull to raise the alpha, so it is made fully visible
    // here.
    setAlpha(1);
    pullingPercent_ = 1;
    // Off screen it waits to be shown.
    setState(window() ? RefreshState::Refreshing : RefreshState::WillRefresh);
}

void RefreshComponent::endRefreshing() {
    setState(RefreshState::Idle);
}

void RefreshComponent::setPullingPercent(double percent) {
    pullingPercent_ = percent;
    if (isRefreshing() || !changesAlpha_) return;
    setAlpha(percent);
}

void RefreshComponent::setAutomaticallyChangeAlpha(bool changes) {
    changesAlpha_ = changes;
    if (isRefreshing()) return;
    setAlpha(changes ? pullingPercent_ : 1);
}

ScrollView* RefreshComponent::scrollView() const {
    // Null without a superview and also under a view that is not a scroll view.
    return dynamic_cast<ScrollView*>(superviewPointer());
}

void RefreshComponent::stopObserving() {
    // The superview has already changed by now, so the old scroll view is reached through
    // observed_.
    if (auto scroll = observed_.lock()) {
        scroll->contentOffsetObservable().removeObserver(offsetToken_);
        scroll->contentSizeObservable().removeObserver(sizeToken_);
        scroll->draggingObservable().removeObserver(dragToken_);
    }
    observed_ = nullptr;
}

void RefreshComponent::didMoveToSuperview() {
    stopObserving();
    ScrollView* scroll = scrollView();
    if (!scroll) return;
    observed_ = WeakRef<ScrollView>(scroll);
    // Read before placeInScrollView, which in the automatic footer adds its own height to this
    // inset.
    originalInset_ = scroll->contentInset();
    auto self = sharedFrom(this);
    offsetToken_ = scroll->contentOffsetObservable().observe(
        self, [this](const Point& offset, const std::optional<Point>&) {
            scrollViewContentOffsetDidChange(offset);
        });
    sizeToken_ = scroll->contentSizeObservable().observe(
        self, [this](const Size& size, const std::optional<Size>&) {
            scrollViewContentSizeDidChange(size);
        });
    dragToken_ = scroll->draggingObservable().observe(
        self, [this](const bool& dragging, const std::optional<bool>&) {
            scrollViewDraggingDidChange(dragging);
        });
    placeInScrollView(*scroll);
}

void RefreshComponent::didMoveToWindow() {
    // Finishes a refresh begun off screen, through setState so that the subclass's usual steps
    // run.
    if (window() && state_ == RefreshState::WillRefresh) setState(RefreshState::Refreshing);
}

void RefreshComponent::executeRefreshingCallback() {
    // The block may drop the last outside reference; this one keeps the component alive until the
    // begin completion has run.
    auto keep = sharedFrom(this);
    if (refreshingBlock_) refreshingBlock_();
    runBeginCompletion();
}

void RefreshComponent::runBeginCompletion() {
    if (beginCompletion_) beginCompletion_();
}

void RefreshComponent::runEndCompletion() {
    if (endCompletion_) endCompletion_();
}

}  // namespace platform
