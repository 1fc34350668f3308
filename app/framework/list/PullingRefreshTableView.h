#pragma once

#include <memory>
#include <vector>

#include "app/framework/list/LoadingView.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WeakRef.h"

// The list of the older pages: pulled down past the trigger and released it refreshes; scrolled
// past its bottom it loads more at once, without a release; the message-history kind loads
// older rows above the current ones when pulled down at all. The owner passes its scroll and
// drag-end events in (tableViewDidScroll, tableViewDidEndDragging), is asked to refresh or load
// on the next turn of the main queue, and calls tableViewDidFinishedLoading when done.
class PullingRefreshTableView : public platform::TableView {
  public:
    // The table types; pages pass them as integers.
    static constexpr long kTypeRefresh = 35267;
    static constexpr long kTypeLoadMore = 35268;
    static constexpr long kTypeRefreshAndLoadMore = 35269;
    static constexpr long kTypeLoadAbove = 35270;
    // How far the top is pulled before a release refreshes, and where the header then rests.
    static constexpr double kTriggerDistance = 60;
    static constexpr double kLoadingInset = 44;

    // initWithFrame:style: — no loading views, the end already reached.
    PullingRefreshTableView(const platform::Rect& frame, platform::TableViewStyle style);
    // initWithFrame:style:type:pullingDelegate:
    PullingRefreshTableView(const platform::Rect& frame, platform::TableViewStyle style, long type,
                            platform::WeakRef<PullingRefreshTableViewDelegate> delegate);
    ~PullingRefreshTableView() override;

    void tableViewDidScroll(platform::ScrollView& scrollView);
    void tableViewDidEndDragging(platform::ScrollView& scrollView);
    // The header's date becomes now, then the views settle back.
    void tableViewDidFinishedLoading();
    // `offset`: for the message-history kind, the height of the rows inserted above.
    void tableViewDidFinishedLoadingWithOffset(double offset);
    // Touches on the table, passed on to the owner in the table's coordinates, then up the
    // responder chain.
    void touchesBegan(const platform::Touches& touches) override;

    const std::shared_ptr<LoadingView>& headerView() const { return headerView_; }
    const std::shared_ptr<LoadingView>& footerView() const { return footerView_; }
    long tableType() const { return tableType_; }
    std::shared_ptr<PullingRefreshTableViewDelegate> pullingDelegate() const {
        return pullingDelegate_.lock();
    }
    void setPullingDelegate(platform::WeakRef<PullingRefreshTableViewDelegate> delegate) {
        pullingDelegate_ = std::move(delegate);
    }
    bool reachedTheEnd() const { return reachedTheEnd_; }
    void setReachedTheEnd(bool reached);
    bool isRefreshing() const { return isRefreshing_; }
    void setIsRefreshing(bool refreshing) { isRefreshing_ = refreshing; }
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading) { isLoading_ = loading; }
    double loadingOffset() const { return loadingOffset_; }
    void setLoadingOffset(double offset) { loadingOffset_ = offset; }

  private:
    bool busy() const;
    void pullTop(double y);
    void pullBottom(double y, double frameHeight);
    void startLoadingAbove();
    void startLoadingMore();
    // Asks the owner on the next turn of the main queue, when it offers the operation.
    void askLater(PullingRefreshTableViewDelegate::Operation operation);
    void contentSizeChanged(platform::Size size);

    std::shared_ptr<LoadingView> headerView_;
    std::shared_ptr<LoadingView> footerView_;
    long tableType_ = 0;
    bool reachedTheEnd_ = false;
    bool isRefreshing_ = false;
    bool isLoading_ = false;
    platform::WeakRef<PullingRefreshTableViewDelegate> pullingDelegate_;
    double loadingOffset_ = 0;
    std::optional<platform::Observable<platform::Size>::Token> sizeObservation_;
};
