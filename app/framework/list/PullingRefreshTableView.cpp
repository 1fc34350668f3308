/*
 * Turns the owner's scroll and drag-end events into states of a header and a footer view, and
 * those states into requests to the delegate. A request starts by putting a view into its loading
 * state, which makes busy() true and mutes further events. The table then widens its content inset
 * so the spinner stays visible, and asks the delegate on a later turn of the main queue. The cycle
 * stays open until the owner calls one of the finishing methods, which settle the view and remove
 * the inset.
 */
#include "app/framework/list/PullingRefreshTableView.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"

using platform::EdgeInsets;
using platform::Rect;
using Operation = PullingRefreshTableViewDelegate::Operation;

namespace {

constexpr double kLoadAboveDuration = 0.5;
constexpr double kLoadMoreDuration = 0.09;
constexpr double kSettleDuration = 0.18;

}  // namespace

PullingRefreshTableView::PullingRefreshTableView(const Rect& frame, platform::TableViewStyle style)
    : TableView(frame, style) {
    // No footer exists yet, so this only sets the flag. The constructor below delegates here, so
    // its tables also begin at the end: they load nothing more until the owner or a started
    // refresh clears the flag.
    setReachedTheEnd(true);
    auto empty = std::make_shared<platform::View>();
    empty->setBackgroundColor(platform::Color::clearColor());
    setTableHeaderView(empty);
    setTableFooterView(empty);
}

PullingRefreshTableView::PullingRefreshTableView(
    const Rect& frame, platform::TableViewStyle style, long type,
    platform::WeakRef<PullingRefreshTableViewDelegate> delegate)
    : PullingRefreshTableView(frame, style) {
    tableType_ = type;
    const double w = frame.width();
    const double h = frame.height();
    const bool header = type == kTypeRefresh || type == kTypeRefreshAndLoadMore;
    if (header || type == kTypeLoadAbove) {
        // The header lies one full table height above the first row, out of sight until the top is
        // pulled down.
        headerView_ = std::make_shared<LoadingView>(Rect(0, -h, w, h), true, header);
        addSubview(headerView_);
    }
    if (type == kTypeLoadMore || type == kTypeRefreshAndLoadMore) {
        footerView_ = std::make_shared<LoadingView>(Rect(0, h, w, h), false, false);
        addSubview(footerView_);
    }
    // The observer captures a plain `this`, which is why the destructor has to remove it.
    sizeObservation_ = contentSizeObservable().observe(
        [this](const platform::Size& size, const auto&) { contentSizeChanged(size); });
    pullingDelegate_ = std::move(delegate);
}

PullingRefreshTableView::~PullingRefreshTableView() {
    if (sizeObservation_) contentSizeObservable().removeObserver(*sizeObservation_);
}

// Clearing the flag leaves the views as they are; their text changes with the next state they are
// given. With no footer and a type other than load-above, setting it changes nothing on screen.
void PullingRefreshTableView::setReachedTheEnd(bool reached) {
    reachedTheEnd_ = reached;
    if (!reached) return;
    if (footerView_) {
        footerView_->setState(LoadingView::kStateReachedEnd);
    } else if (tableType_ == kTypeLoadAbove && headerView_) {
        headerView_->setState(LoadingView::kStateReachedEnd);
    }
}

void PullingRefreshTableView::touchesBegan(const platform::Touches& touches) {
    auto listener = pullingDelegate();
    if (listener && listener->respondsTo(Operation::TouchesBegan)) {
        std::vector<platform::Point> points;
        for (const auto& touch : touches)
            points.push_back(convertPoint_fromView(touch.locationInWindow, nullptr));
        listener->pullingTableViewTouchesBegan(points);
    }
    platform::TableView::touchesBegan(touches);
}

// Goes by the views' state, not by isRefreshing_ or isLoading_, which the owner can set freely.
bool PullingRefreshTableView::busy() const {
    return (headerView_ && headerView_->state() == LoadingView::kStateLoading) ||
           (footerView_ && footerView_->state() == LoadingView::kStateLoading);
}

void PullingRefreshTableView::tableViewDidScroll(platform::ScrollView& scrollView) {
    // The inset and offset changes of a running load can scroll the table too; without this test
    // they could start another load.
    if (busy()) return;
    const double y = scrollView.contentOffset().y;
    if (tableType_ == kTypeLoadAbove) {
        if (reachedTheEnd_) {
            if (headerView_) headerView_->setState(LoadingView::kStateReachedEnd);
        } else if (y < 0) {
            startLoadingAbove();
        }
        return;
    }
    pullTop(y);
    pullBottom(y, scrollView.frame().height());
}

// Trigger at 60: an offset of -70 arms the header and easing back to -40 disarms it. At exactly
// -60, and at 0 or above, the state stays as it was.
void PullingRefreshTableView::pullTop(double y) {
    if (!headerView_) return;
    if (y < -kTriggerDistance) {
        headerView_->setState(LoadingView::kStatePulling);
    } else if (y > -kTriggerDistance && y < 0) {
        headerView_->setState(LoadingView::kStateNormal);
    }
}

void PullingRefreshTableView::pullBottom(double y, double frameHeight) {
    const double height = bounds().height();
    // Rows that don't fill the table count as a full table. With a height of 500 and 300 of
    // content, any upward pull past 0 loads; with 1200 of content the offset must exceed 700.
    const double content = std::max(contentSize().height, height);
    if (y + frameHeight - content <= 0) return;
    if (footerView_ && !reachedTheEnd_) {
        startLoadingMore();
    } else if (footerView_) {
        footerView_->setState(LoadingView::kStateReachedEnd);
    }
}

void PullingRefreshTableView::startLoadingAbove() {
    // Set before the animation so that busy() already holds while the inset moves.
    headerView_->setState(LoadingView::kStateLoading);
    platform::WeakRef<PullingRefreshTableView> self(this);
    View::animateWithDuration(
        kLoadAboveDuration,
        [this] {
            setContentInset(EdgeInsets{kLoadingInset, 0, 0, 0});
        },
        [self](bool) {
            auto table = self.lock();
            if (!table) return;
            // Recorded once the inset has settled and before the owner is asked, since the
            // finishing step computes the new scroll position from it.
            table->loadingOffset_ = table->contentOffset().y;
            table->askLater(Operation::DidStartLoading);
        });
}

void PullingRefreshTableView::startLoadingMore() {
    footerView_->setState(LoadingView::kStateLoading);
    const double height = bounds().height();
    const double content = contentSize().height;
    // A short list needs extra inset to lift the footer into view. Height 500 with content 300
    // gives an inset of 244 and an offset of 0; content 1200 gives 44 and 700.
    const double bottom = kLoadingInset + std::max(0.0, height - content);
    const double to = content > height ? content - height : 0;
    platform::WeakRef<PullingRefreshTableView> self(this);
    View::animateWithDuration(
        kLoadMoreDuration,
        [this, bottom, to] {
            setContentInset(EdgeInsets{0, 0, bottom, 0});
            setContentOffset({contentOffset().x, to});
        },
        [self](bool) {
            if (auto table = self.lock()) table->askLater(Operation::DidStartLoading);
        });
}

// Only a header left in the pulling state by the last scroll event starts a refresh, so a drag
// that eased back before release does nothing.
void PullingRefreshTableView::tableViewDidEndDragging(platform::ScrollView&) {
    if (busy() || isRefreshing_ || !headerView_) return;
    if (headerView_->state() != LoadingView::kStatePulling) return;
    headerView_->setState(LoadingView::kStateLoading);
    View::animateWithDuration(kSettleDuration, [this] {
        setContentInset(EdgeInsets{kTriggerDistance, 0, 0, 0});
    });
    const bool refreshes = tableType_ == kTypeRefresh || tableType_ == kTypeRefreshAndLoadMore;
    auto listener = pullingDelegate();
    if (!refreshes || !listener || !listener->respondsTo(Operation::DidStartRefreshing)) return;
    isRefreshing_ = true;
    // A refresh starts the list over, so reaching the bottom may load more again.
    setReachedTheEnd(false);
    askLater(Operation::DidStartRefreshing);
}

// The table is held weakly and the delegate is looked up when the block runs, so a table that has
// gone is skipped and a delegate replaced meanwhile gets the call.
void PullingRefreshTableView::askLater(Operation operation) {
    platform::WeakRef<PullingRefreshTableView> self(this);
    platform::RunLoop::main().post([self, operation] {
        auto table = self.lock();
        auto listener = table ? table->pullingDelegate() : nullptr;
        if (!listener || !listener->respondsTo(operation)) return;
        if (operation == Operation::DidStartRefreshing) {
            listener->pullingTableViewDidStartRefreshing(*table);
        } else {
            listener->pullingTableViewDidStartLoading(*table);
        }
    });
}

void PullingRefreshTableView::tableViewDidFinishedLoading() {
    if (headerView_) headerView_->updateRefreshDate(platform::RunLoop::main().now());
    tableViewDidFinishedLoadingWithOffset(0);
}

// Settles one view per call, the header first. The loading flag must be cleared before the normal
// state is set, because setState() would otherwise return without touching the screen. A call with
// nothing loading only resets the two flags.
void PullingRefreshTableView::tableViewDidFinishedLoadingWithOffset(double offset) {
    isLoading_ = false;
    isRefreshing_ = false;
    if (headerView_ && headerView_->loading()) {
        headerView_->setLoading(false);
        headerView_->setState(LoadingView::kStateNormal, false);
        if (tableType_ != kTypeLoadAbove) {
            View::animateWithDuration(
                kSettleDuration, 0, platform::animation_options::CurveEaseIn,
                [this] { setContentInset(EdgeInsets{}); }, nullptr);
        } else {
            // Moves down by the height of the rows added above, so the rows being read stay in
            // place: a recorded offset of -44 and 300 of new rows give 256.
            setContentOffset({contentOffset().x, loadingOffset_ + offset});
            setContentInset(EdgeInsets{});
        }
    } else if (footerView_ && footerView_->loading()) {
        footerView_->setLoading(false);
        footerView_->setState(LoadingView::kStateNormal, false);
        setContentInset(EdgeInsets{});
    }
}

// Keeps the footer just below the last row, or at the table's bottom edge when the rows don't fill
// it.
void PullingRefreshTableView::contentSizeChanged(platform::Size size) {
    if (!footerView_) return;
    Rect frame = footerView_->frame();
    frame.origin.y = std::max(size.height, bounds().height());
    footerView_->setFrame(frame);
}
