/*
 * Turns a pull below the top of the content into a refresh, and keeps the header in sight by a
 * larger top inset until it ends. Offset changes set the pulling percent and switch Idle and
 * Pulling; a release in Pulling calls beginRefreshing. setState animates the inset in before the
 * callback, and on the way back to Idle animates it out before the end completion.
 */
#include "platform/ui/RefreshHeader.h"

#include "platform/ui/ScrollView.h"

namespace platform {

RefreshHeader::RefreshHeader() {
    setFrame({0, -kHeight, 320, kHeight});
}

void RefreshHeader::placeInScrollView(ScrollView& scroll) {
    // The negative x cancels the left inset, so at the resting offset the strip starts at the
    // view's edge.
    setFrame({-scroll.contentInset().left, -bounds().height() - ignoredTop_,
              scroll.bounds().width(), bounds().height()});
}

void RefreshHeader::scrollViewContentOffsetDidChange(Point offset) {
    ScrollView* scroll = scrollView();
    // While refreshing, the top inset includes the header, and storing it as the original would
    // count the height twice next time.
    if (!scroll || isRefreshing()) return;
    setOriginalInset(scroll->contentInset());
    const double happen = -scrollViewOriginalInset().top;
    // Pushed up, the header is out of sight.
    if (offset.y > happen) return;
    // With a top inset of 64 and height 54, the header starts to show at -64 and is fully pulled
    // at -118; an offset of -91 gives 0.5.
    const double pulledTo = happen - bounds().height();
    const double percent = (happen - offset.y) / bounds().height();
    if (scroll->isDragging()) {
        setPullingPercent(percent);
        if (state() == RefreshState::Idle && offset.y < pulledTo) {
            setState(RefreshState::Pulling);
        } else if (state() == RefreshState::Pulling && offset.y >= pulledTo) {
            setState(RefreshState::Idle);
        }
    } else if (state() == RefreshState::Pulling) {
        beginRefreshing();
    } else if (percent < 1) {
        // After a short pull is let go, the percent follows the strip back as it slides out of
        // sight.
        setPullingPercent(percent);
    }
}

void RefreshHeader::scrollViewDraggingDidChange(bool dragging) {
    // The drag can end without another offset change, so the release is handled here too.
    if (!dragging && state() == RefreshState::Pulling) beginRefreshing();
}

void RefreshHeader::setState(RefreshState state) {
    const RefreshState old = this->state();
    if (state == old) return;
    RefreshComponent::setState(state);
    ScrollView* scroll = scrollView();
    if (!scroll) return;
    WeakRef<RefreshHeader> self(this);
    if (state == RefreshState::Refreshing) {
        // A top inset of 64 grows to 118, and the offset moves to -118 to show the whole header.
        // The stored difference is negative, -54, so that adding it later takes the height off
        // again.
        const double top = scrollViewOriginalInset().top + bounds().height() + ignoredTop_;
        insetTopDelta_ = scrollViewOriginalInset().top - top;
        View::animateWithDuration(
            kFastAnimationDuration,
            [scroll, top] {
                EdgeInsets inset = scroll->contentInset();
                inset.top = top;
                scroll->setContentInset(inset);
                scroll->setContentOffset({scroll->contentOffset().x, -top});
            },
            [self](bool) {
                if (auto header = self.lock()) header->executeRefreshingCallback();
            });
    } else if (state == RefreshState::Idle && old == RefreshState::Refreshing) {
        const double delta = insetTopDelta_;
        insetTopDelta_ = 0;
        View::animateWithDuration(
            kSlowAnimationDuration,
            [this, scroll, delta] {
                EdgeInsets inset = scroll->contentInset();
                // A relative change keeps whatever else was altered in the inset during the
                // refresh.
                inset.top += delta;
                scroll->setContentInset(inset);
                if (isAutomaticallyChangeAlpha()) setAlpha(0);
            },
            [self](bool) {
                auto header = self.lock();
                if (!header) return;
                // Already Idle, so this also updates the alpha when it follows the pull. It waits
                // for the inset to slide back, as does the end completion.
                header->setPullingPercent(0);
                header->runEndCompletion();
            });
    }
}

}  // namespace platform
