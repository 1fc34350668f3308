/*
 * Lists the user's activities page by page. getActivities() requests the page described by page_;
 * the reply goes to activitiesArrived(), which replaces or extends the kept list, reloads the
 * table and lets WyxListPaging settle the paging state. The refresh controls call getActivities()
 * again, so the first load and later ones take the same path. The table reads its rows from
 * activites_, so a reload must follow each change to that list.
 */
#include "app/people/points/WyxPointListViewController.h"

#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/pages/WyxListPaging.h"
#include "app/people/model/WyxActivities.h"
#include "app/people/model/WyxActivity.h"
#include "app/people/points/WyxPointListCell.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/ui/NavigationItem.h"

void WyxPointListViewController::initNav() {
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

void WyxPointListViewController::initData() {
    // Starts over at the first page with an empty list; both must be reset together, or the rows
    // would not fit the page number.
    page_ = WyxListPaging::firstPage(kPageSize);
    activites_.clear();
}

void WyxPointListViewController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Plain, this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setRowHeight(kRowHeight);
    // The same class name is used to register the layout, to dequeue the cell and as its reuse
    // identifier.
    UITableView_Category::registerNib(*tableView_, WyxPointListCell::kClassName);
    WyxListPaging::addRefreshControls(
        *tableView_, this, [this]() -> KibPage& { return *page_; }, [this] { getActivities(); });
    view()->addSubview(tableView_);
}

void WyxPointListViewController::viewDidLoad() {
    // The base call comes first because the request needs page_ and its reply needs tableView_,
    // which initData() and initView() create.
    WyxTemplateViewController::viewDidLoad();
    getActivities();
}

void WyxPointListViewController::viewDidDisappear(bool animated) {
    WyxTemplateViewController::viewDidDisappear(animated);
    // The page holds the request weakly, so a request that has ended and been released is simply
    // not found here.
    if (auto running = request_.lock()) running->cancel();
}

void WyxPointListViewController::getActivities() {
    platform::WeakRef<WyxPointListViewController> weakSelf(this);
    request_ = KibHTTPEngine::sharedEngine()->activity_requestActivityListWithPage(
        page_,
        [weakSelf](const std::shared_ptr<WyxActivities>& reply) {
            if (auto self = weakSelf.lock()) self->activitiesArrived(reply);
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->requestFailed();
        });
}

void WyxPointListViewController::activitiesArrived(const std::shared_ptr<WyxActivities>& reply) {
    // A reply that starts the list anew drops the old rows; otherwise the new ones are added at
    // the end.
    if (WyxListPaging::replaces(*tableView_)) activites_.clear();
    std::size_t received = 0;
    if (reply && reply->activityList()) {
        for (const auto& activity : *reply->activityList()) {
            // Null entries are neither kept nor counted. With 20 rows held, a further page of 5
            // entries, one of them null, gives 24 rows and a count of 4.
            if (!activity) continue;
            activites_.push_back(activity);
            ++received;
        }
    }
    tableView_->reloadData();
    WyxListPaging::finish(*tableView_, *page_, reply ? reply->page() : nullptr, received);
    removeNetworkErrorView();
    // Judged by the whole list, not by this reply: an empty further page does not bring up the
    // empty view while earlier rows remain.
    if (activites_.empty()) {
        showEmptyView();
    } else {
        removeEmptyView();
    }
}

void WyxPointListViewController::requestFailed() {
    // The rows already loaded are kept; the error view goes away with the next reply that arrives.
    WyxListPaging::failed(*tableView_);
    showNetworkErrorView();
}

long WyxPointListViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(activites_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxPointListViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxPointListCell>(
        table.dequeueReusableCellWithIdentifier(WyxPointListCell::kClassName));
    const auto row = static_cast<std::size_t>(path.row);
    // A row past the end of the list leaves the cell unfilled rather than reading outside the
    // vector.
    if (cell && row < activites_.size()) cell->setActivity(activites_[row]);
    return cell;
}

std::optional<double> WyxPointListViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxPointListViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    // Rows open nothing; a tap just loses its highlight.
    table.deselectRowAtIndexPath(path, true);
}
