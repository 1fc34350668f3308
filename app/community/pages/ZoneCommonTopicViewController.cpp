/*
 * Runs a circle's topic list from the cache, the network and the open category. Loading the view
 * puts cached rows in the list, then marks the table as refreshing and requests the first page,
 * whose arrival replaces them. A pull, a new post and a category change restart paging, while
 * loading more goes on from the current page. On leaving, the first page of rows is written back
 * to the cache and running requests are cancelled.
 */
#include "app/community/pages/ZoneCommonTopicViewController.h"

#include <algorithm>

#include "app/community/KibClassDataBase.h"
#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/cells/ZoneTopicCell.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// The message code on which topicsFailed shows the network error view instead of just ending the
// load.
constexpr long long kNoNetwork = -123456;

}  // namespace

ZoneCommonTopicViewController::~ZoneCommonTopicViewController() {
    // Both tokens are set on the way through viewDidLoad, so they are empty when the view never
    // loaded.
    if (categoryObservation_)
        ZoneMenuManager::shared()->categoryIdObservable().removeObserver(*categoryObservation_);
    if (createdObservation_)
        platform::NotificationCenter::defaultCenter().removeObserver(*createdObservation_);
}

void ZoneCommonTopicViewController::viewDidLoad() {
    ZoneTopicRowsViewController::viewDidLoad();
    auto frame = view()->bounds();
    frame.size.height -= kBarHeight;
    makeTable(frame, PullingRefreshTableView::kTypeRefreshAndLoadMore);
    addQuickPostBar();
    readCache();
    // Set before the request because topicsArrived clears topics_ only while the table is
    // refreshing; otherwise the fetched page would be added below the cached rows.
    topicTable_->setIsRefreshing(true);
    getTopicList();
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
    categoryObservation_ = ZoneMenuManager::shared()->categoryIdObservable().observe(
        [weak](const std::optional<std::string>&,
               const std::optional<std::optional<std::string>>&) {
            if (auto page = weak.lock()) page->categoryChanged();
        });
    observeCreatedTopics();
}

void ZoneCommonTopicViewController::readCache() {
    const auto circleId = ZoneMenuManager::shared()->circleId().value_or("");
    auto database = KibClassDataBase::sharedDatabase();
    database->insertCourseIdInBackground(circleId);
    const auto cached = database->getCourseWithCourseId(circleId);
    // No cache entry leaves the list empty until the request answers.
    if (!cached) return;
    // Cached entries that are not a ZoneTopic are dropped.
    for (const auto& topic : *cached)
        if (auto zone = std::dynamic_pointer_cast<ZoneTopic>(topic)) topics_.push_back(zone);
}

void ZoneCommonTopicViewController::getTopicList() {
    auto menu = ZoneMenuManager::shared();
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
    // The page number comes from paging_, so a caller that wants the first page must restart
    // paging before this.
    getTopicsRequest_ = ZoneHTTPEngine::sharedEngine()->getTopicsWithCircleId(
        menu->circleId(), menu->categoryId(), std::string(kSortType), false, paging_.page(),
        [weak](const std::shared_ptr<ZoneTopicList>& list) {
            if (auto page = weak.lock()) page->topicsArrived(list);
        },
        [weak](const OrvRequestError& error) {
            if (auto page = weak.lock()) page->topicsFailed(error);
        });
}

void ZoneCommonTopicViewController::topicsArrived(const std::shared_ptr<ZoneTopicList>& list) {
    // On a pull to refresh the old rows stay until this point; a category change has already
    // cleared them.
    if (topicTable_->isRefreshing()) topics_.clear();
    // A null list counts as an empty page, so a refresh then ends with no rows.
    for (const auto& topic :
         list ? paging_.take(*list) : std::vector<std::shared_ptr<ZoneTopic>>{}) {
        ZoneCellCooker::cookTopic(*topic);
        topics_.push_back(topic);
    }
    topicTable_->setReachedTheEnd(paging_.atEnd());
    showEmptyViewWhen(topics_.empty(), topicTable_->frame(),
                      ZoneTopicSocialActions::localized("NoTopics"));
    platform::StatusOverlay::dismiss();
    topicTable_->reloadData();
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

// This leaves topics_ as it is, so rows already loaded survive a failed request.
void ZoneCommonTopicViewController::topicsFailed(const OrvRequestError& error) {
    platform::StatusOverlay::dismiss();
    if (error.messageCode() == kNoNetwork) return showNetworkErrorWithFrame(view()->frame());
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

void ZoneCommonTopicViewController::updateClassList() {
    // Restarting and marking the refresh both come before the request: the first decides which
    // page is asked for, the second that the answer replaces the rows.
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    topicTable_->setIsRefreshing(true);
    getTopicList();
}

void ZoneCommonTopicViewController::loadDataAgain() {
    updateClassList();
}

void ZoneCommonTopicViewController::createTopicViewControllerCreateTopicSuccess() {
    updateClassList();
}

void ZoneCommonTopicViewController::categoryChanged() {
    // The flag is set by hand because the pull handler called below does not set it.
    topicTable_->setIsRefreshing(true);
    platform::StatusOverlay::showWithStatus(kLoadingText);
    topics_.clear();
    // Reloading right after clearing keeps the table's row count in step with topics_.
    topicTable_->reloadData();
    pullingTableViewDidStartRefreshing(*topicTable_);
}

void ZoneCommonTopicViewController::viewWillDisappear(bool animated) {
    ZoneTopicRowsViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    writeFirstPageBack();
    if (getTopicsRequest_) getTopicsRequest_->cancel();
    cancelQuickPost();
}

void ZoneCommonTopicViewController::writeFirstPageBack() {
    // With a page size of 20, 45 topics give 20 and 7 give 7, so the end iterator below stays
    // within topics_.
    const auto n =
        std::min<std::size_t>(topics_.size(), static_cast<std::size_t>(paging_.pageSize()));
    KibClassDataBase::Topics firstPage(topics_.begin(), topics_.begin() + static_cast<long>(n));
    KibClassDataBase::sharedDatabase()->updateCourseIdInBackground(
        ZoneMenuManager::shared()->circleId().value_or(""), firstPage);
}

std::shared_ptr<platform::TableViewCell>
ZoneCommonTopicViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ZoneTopicCell>(
        table.dequeueReusableCellWithIdentifier(ZoneTopicCell::kReuseIdentifier));
    if (!cell) {
        cell = platform::make<ZoneTopicCell>(platform::TableViewCellStyle::Subtitle,
                                             ZoneTopicCell::kReuseIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    if (auto topic = topicAt(path)) {
        cell->setDelegate(platform::WeakRef<ZoneTopicCellDelegate>(this));
        cell->setTopic(topic, path, true);
    }
    return cell;
}

std::optional<double> ZoneCommonTopicViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    auto topic = topicAt(path);
    return topic ? ZoneCellCooker::heightForTopic(*topic, true) : 0;
}

bool ZoneCommonTopicViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    using Op = PullingRefreshTableViewDelegate::Operation;
    // Only these three pull events are claimed; any other operation is answered with false.
    return operation == Op::DidStartRefreshing || operation == Op::DidStartLoading ||
           operation == Op::RefreshingFinishedDate;
}

void ZoneCommonTopicViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    getTopicList();
}

void ZoneCommonTopicViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // Paging is not restarted, so the request asks for the page that paging_ now holds.
    getTopicList();
}

void ZoneCommonTopicViewController::ZoneTopicDetailViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    auto current = topicAt(path);
    // The row's category is copied onto the topic from the detail page before the base class
    // handles it, so the update keeps the category the row had.
    if (topic && current) topic->setTopicCategory(current->topicCategory());
    ZoneTopicRowsViewController::ZoneTopicDetailViewControllerUpdateSocialView(topic, path);
}

std::optional<std::string> ZoneCommonTopicViewController::circleOf(const ZoneTopic&) const {
    // The open circle serves for every row here, so the topic's own trainingId is not consulted.
    return ZoneMenuManager::shared()->circleId();
}
