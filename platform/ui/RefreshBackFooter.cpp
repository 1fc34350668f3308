/*
 * Turns a pull past the end of the content into a load, and holds the footer in view with a bottom
 * inset while the load runs. Offset changes move the state between Idle and Pulling, and letting
 * go in Pulling calls beginRefreshing. setState then animates the inset in and runs the callback
 * when that ends; leaving Refreshing animates the inset out and runs the end completion. The
 * thresholds rest on the original inset, which is read again at offset changes outside a refresh.
 */
#include "platform/ui/RefreshBackFooter.h"

#include <algorithm>

#include "platform/ui/ScrollView.h"

namespace platform {

// Content 1000 in a view of 600 with a top inset of 64 reaches 1000 - 536 = 464 past it; content
// 300 gives -236.
double RefreshBackFooter::contentBeyondView() const {
    ScrollView* scroll = scrollView();
    if (!scroll) return 0;
    const EdgeInsets inset = scrollViewOriginalInset();
    return scroll->contentSize().height - (scroll->bounds().height() - inset.bottom - inset.top);
}

// The offset at which the footer begins to show. The examples above give 464 - 64 = 400 and, for
// short content, -64, the resting offset.
double RefreshBackFooter::happenOffsetY() const {
    return std::max(0.0, contentBeyondView()) - scrollViewOriginalInset().top;
}

void RefreshBackFooter::placeInScrollView(ScrollView& scroll) {
    scrollViewContentSizeDidChange(scroll.contentSize());
}

void RefreshBackFooter::scrollViewContentSizeDidChange(Size size) {
    ScrollView* scroll = scrollView();
    if (!scroll) return;
    const EdgeInsets inset = scroll->contentInset();
    const double visible = scroll->bounds().height() - inset.top - inset.bottom;
    // Short content puts the footer at the end of the visible area instead of right under the
    // content: at 536 for the content of 300 above.
    setFrame({0, std::max(size.height, visible) + ignoredScrollViewContentInsetBottom(),
              scroll->bounds().width(), bounds().height()});
}

void RefreshBackFooter::scrollViewContentOffsetDidChange(Point offset) {
    ScrollView* scroll = scrollView();
    // During a refresh the inset holds the footer's own addition, which must not be stored as the
    // original one.
    if (!scroll || isRefreshing()) return;
    setOriginalInset(scroll->contentInset());
    const double happen = happenOffsetY();
    if (offset.y <= happen) return;
    // Starting at 400 with a height of 44, an offset of 422 gives 0.5; past 444 the state turns to
    // Pulling.
    setPullingPercent((offset.y - happen) / bounds().height());
    if (state() == RefreshState::NoMoreData) return;
    const double pulledTo = happen + bounds().height();
    if (scroll->isDragging()) {
        if (state() == RefreshState::Idle && offset.y > pulledTo) {
            setState(RefreshState::Pulling);
        } else if (state() == RefreshState::Pulling && offset.y <= pulledTo) {
            setState(RefreshState::Idle);
        }
    } else if (state() == RefreshState::Pulling) {
        beginRefreshing();
    }
}

void RefreshBackFooter::scrollViewDraggingDidChange(bool dragging) {
    // Covers a release with no offset change after it. beginRefreshing leaves Pulling, so the
    // offset handler does not start the load again.
    if (!dragging && state() == RefreshState::Pulling) beginRefreshing();
}

void RefreshBackFooter::setState(RefreshState state) {
    const RefreshState old = this->state();
    if (state == old) return;
    RefreshFooter::setState(state);
    ScrollView* scroll = scrollView();
    if (!scroll) return;
    WeakRef<RefreshBackFooter> self(this);
    if (state == RefreshState::Refreshing) {
        // Short content: the inset also covers the gap between the content and the view's end.
        double bottom = bounds().height() + scrollViewOriginalInset().bottom;
        // For the content of 300, bottom becomes 44 + 236 = 280 and the resting offset -64 + 44 =
        // -20, which is the end of the scroll range with that inset: 300 + 280 - 600.
        const double beyond = contentBeyondView();
        if (beyond < 0) bottom -= beyond;
        lastBottomDelta_ = bottom - scroll->contentInset().bottom;
        const double restY = happenOffsetY() + bounds().height();
        View::animateWithDuration(
            kFastAnimationDuration,
            [scroll, bottom, restY] {
                EdgeInsets inset = scroll->contentInset();
                inset.bottom = bottom;
                scroll->setContentInset(inset);
                scroll->setContentOffset({scroll->contentOffset().x, restY});
            },
            [self](bool) {
                // The footer may be gone when the animation ends, so the callback goes through a
                // weak reference.
                if (auto footer = self.lock()) footer->executeRefreshingCallback();
            });
    } else if (old == RefreshState::Refreshing) {
        const double delta = lastBottomDelta_;
        lastBottomDelta_ = 0;
        View::animateWithDuration(
            kSlowAnimationDuration,
            [scroll, delta] {
                EdgeInsets inset = scroll->contentInset();
                // Taking off the stored difference, rather than restoring an old inset, keeps
                // changes others made to it during the load.
                inset.bottom -= delta;
                scroll->setContentInset(inset);
            },
            [self](bool) {
                if (auto footer = self.lock()) footer->runEndCompletion();
            });
    }
}

}  // namespace platform
