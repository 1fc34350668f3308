/*
 * Adds a final state to the refresh header in which pulling has no effect. Scroll and drag changes
 * go to the base class until the state is NoMoreData; from then on drags are dropped, and
 * scrolling only returns the table to its resting inset.
 */
#include "app/message/views/WyxTopLoadMoreHeader.h"

#include "platform/ui/ScrollView.h"

using platform::RefreshState;

std::shared_ptr<WyxTopLoadMoreHeader> WyxTopLoadMoreHeader::headerWithRefreshingBlock(
    RefreshingBlock block) {
    auto header = platform::make<WyxTopLoadMoreHeader>();
    header->setRefreshingBlock(std::move(block));
    return header;
}

WyxTopLoadMoreHeader::WyxTopLoadMoreHeader() {
    setTitle(kIdle, RefreshState::Idle);
    setTitle(kPulling, RefreshState::Pulling);
    setTitle(kLoading, RefreshState::Refreshing);
    setTitle(kNoMoreData, RefreshState::NoMoreData);
}

void WyxTopLoadMoreHeader::setState(RefreshState state) {
    // Setting the same state again must not repeat the base class's transition.
    if (state == this->state()) return;
    // The base class goes first so that the hiding below has the last word on the arrow, time
    // label and spinner.
    RefreshNormalHeader::setState(state);
    if (state != RefreshState::NoMoreData) return;
    arrowView()->setHidden(true);
    lastUpdatedTimeLabel()->setHidden(true);
    loadingView()->stopAnimating();
    loadingView()->setAlpha(0);
}

void WyxTopLoadMoreHeader::scrollViewContentOffsetDidChange(platform::Point offset) {
    if (state() != RefreshState::NoMoreData) {
        RefreshNormalHeader::scrollViewContentOffsetDidChange(offset);
        return;
    }
    auto* scroll = scrollView();
    if (!scroll) return;
    // The animation may outlast the header or the table, so both are held weakly and checked again
    // inside the blocks.
    platform::WeakRef<WyxTopLoadMoreHeader> weak(this);
    const double restingTop = scrollViewOriginalInset().top;
    const bool fades = isAutomaticallyChangeAlpha();
    platform::WeakRef<platform::ScrollView> weakScroll(scroll);
    View::animateWithDuration(
        kSlowAnimationDuration,
        [weak, weakScroll, restingTop, fades] {
            if (auto table = weakScroll.lock()) {
                // Only the top is replaced; the other three insets keep whatever values they have
                // at that moment.
                auto inset = table->contentInset();
                inset.top = restingTop;
                table->setContentInset(inset);
            }
            // The header fades out only if it was set to change its alpha automatically.
            if (auto self = weak.lock(); self && fades) self->setAlpha(0);
        },
        [weak](bool) {
            if (auto self = weak.lock()) self->setPullingPercent(0);
        });
}

void WyxTopLoadMoreHeader::scrollViewDraggingDidChange(bool dragging) {
    // Without the base class seeing the release, letting go of the table cannot start another
    // load.
    if (state() == RefreshState::NoMoreData) return;
    RefreshNormalHeader::scrollViewDraggingDidChange(dragging);
}
