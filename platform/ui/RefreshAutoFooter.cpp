/*
 * Keeps the footer's height inside the scroll view's bottom inset while the footer is shown, and
 * starts a load from a scroll position or from the end of a drag. Both ways need the Idle state
 * and go through beginRefreshing, which comes back into setState, where Refreshing runs the
 * callback with no animation before it. insetAdded_ records whether the height is in the inset, so
 * attaching, hiding and leaving add or remove it once.
 */
#include "platform/ui/RefreshAutoFooter.h"

#include "platform/ui/ScrollView.h"

namespace platform {

void RefreshAutoFooter::setInsetShown(bool shown) {
    ScrollView* scroll = scrollView();
    // A repeated request changes nothing, and without a scroll view the flag keeps its value, so
    // the inset cannot be raised twice.
    if (!scroll || shown == insetAdded_) return;
    insetAdded_ = shown;
    EdgeInsets inset = scroll->contentInset();
    inset.bottom += shown ? bounds().height() : -bounds().height();
    scroll->setContentInset(inset);
}

void RefreshAutoFooter::placeInScrollView(ScrollView& scroll) {
    setFrame({0, scroll.contentSize().height + ignoredScrollViewContentInsetBottom(),
              scroll.bounds().width(), bounds().height()});
    lastOffsetY_ = scroll.contentOffset().y;
    if (!isHidden()) setInsetShown(true);
}

void RefreshAutoFooter::willMoveToSuperview(View* newSuperview) {
    // The superview pointer still names the old scroll view here; after the move scrollView()
    // would no longer find it to take the inset back.
    if (newSuperview != superviewPointer()) setInsetShown(false);
    RefreshFooter::willMoveToSuperview(newSuperview);
}

void RefreshAutoFooter::setHidden(bool hidden) {
    const bool was = isHidden();
    RefreshFooter::setHidden(hidden);
    if (was == hidden) return;
    setInsetShown(!hidden);
    // Hiding during a load passes through setState, so the end completion still runs.
    if (hidden) setState(RefreshState::Idle);
}

void RefreshAutoFooter::scrollViewContentSizeDidChange(Size size) {
    Rect f = frame();
    f.origin.y = size.height + ignoredScrollViewContentInsetBottom();
    setFrame(f);
}

bool RefreshAutoFooter::contentFillsView() const {
    ScrollView* scroll = scrollView();
    return scroll &&
           scroll->contentInset().top + scroll->contentSize().height > scroll->bounds().height();
}

void RefreshAutoFooter::scrollViewContentOffsetDidChange(Point offset) {
    const double last = lastOffsetY_;
    // Stored before the early returns, so the direction test below compares with the latest offset
    // even after a load or a hidden spell.
    lastOffsetY_ = offset.y;
    ScrollView* scroll = scrollView();
    if (!scroll || state() != RefreshState::Idle || !automatic_ || isHidden() ||
        !contentFillsView())
        return;
    // Content 1000, view 600, footer and bottom inset 44: the trigger is 444 at percent 1, the
    // very end of the scroll range, and 422 at percent 0.5.
    const double trigger = scroll->contentSize().height - scroll->bounds().height() +
                           bounds().height() * triggerPercent_ + scroll->contentInset().bottom -
                           bounds().height();
    // Only on the way down the content, so a bounce back does not load again.
    if (offset.y >= trigger && offset.y > last) beginRefreshing();
}

void RefreshAutoFooter::scrollViewDraggingDidChange(bool dragging) {
    ScrollView* scroll = scrollView();
    if (dragging || !scroll || state() != RefreshState::Idle || isHidden()) return;
    const double y = scroll->contentOffset().y;
    // Long content must rest at its end. Short content has no such distance, so an offset above
    // the resting one is enough: with a top inset of 64, ending at -60 loads.
    if (contentFillsView()) {
        if (y >= scroll->contentSize().height + scroll->contentInset().bottom -
                     scroll->bounds().height())
            beginRefreshing();
    } else if (y > -scroll->contentInset().top) {
        beginRefreshing();
    }
}

void RefreshAutoFooter::setState(RefreshState state) {
    const RefreshState old = this->state();
    // A second Refreshing stops here, so one load does not run the callback twice.
    if (state == old) return;
    RefreshFooter::setState(state);
    if (state == RefreshState::Refreshing) {
        executeRefreshingCallback();
    } else if (old == RefreshState::Refreshing) {
        runEndCompletion();
    }
}

}  // namespace platform
