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

constexpr long long kNoNetwork = -123456;

}  // namespace

ZoneCommonTopicViewController::ZoneCommonTopicViewController() = default;

ZoneCommonTopicViewController::~ZoneCommonTopicViewController() {
    if (categoryObservation_)
        ZoneMenuManager::shared()->categoryIdObservable().removeObserver(*categoryObservation_);
}

void ZoneCommonTopicViewController::viewDidLoad() {
    ZoneTopicTemplateViewController::viewDidLoad();
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
    actions_ = std::make_unique<ZoneTopicSocialActions>(ZoneTopicSocialActions::Host{
        [this]() -> std::vector<std::shared_ptr<ZoneTopic>>& { return topics_; },
        [this](std::size_t row) {
            topicTable_->reloadRowsAtIndexPaths(
                {platform::IndexPath::indexPathForRow(static_cast<long>(row), 0)},
                platform::TableViewRowAnimation::None);
        },
        [this, weak](std::size_t row) {
            topics_.erase(topics_.begin() + static_cast<long>(row));
            topicTable_->deleteRowsAtIndexPaths(
                {platform::IndexPath::indexPathForRow(static_cast<long>(row), 0)},
                platform::TableViewRowAnimation::Left);
            platform::RunLoop::main().postAfter(ZoneTopicSocialActions::kReloadAfterDelete, [weak] {
                if (auto page = weak.lock()) page->topicTable_->reloadData();
            });
        }});
    initTable();
    readCache();
    topicTable_->setIsRefreshing(true);
    getTopicList();
    categoryObservation_ = ZoneMenuManager::shared()->categoryIdObservable().observe(
        [weak](const std::optional<std::string>&, const std::optional<std::optional<std::string>>&) {
            if (auto page = weak.lock()) page->categoryChanged();
        });
}

void ZoneCommonTopicViewController::initTable() {
    topicTable_ = std::make_shared<PullingRefreshTableView>(
        view()->bounds(), platform::TableViewStyle::Plain,
        PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    topicTable_->setDataSource(this);
    topicTable_->setDelegate(this);
    topicTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    topicTable_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                     platform::autoresizing::FlexibleHeight);
    view()->addSubview(topicTable_);
}

void ZoneCommonTopicViewController::readCache() {
    const auto circleId = ZoneMenuManager::shared()->circleId().value_or("");
    auto database = KibClassDataBase::sharedDatabase();
    database->insertCourseWithCourseId(circleId);
    const auto cached = database->getCourseWithCourseId(circleId);
    if (!cached) return;
    for (const auto& topic : *cached)
        if (auto zone = std::dynamic_pointer_cast<ZoneTopic>(topic)) topics_.push_back(zone);
}

void ZoneCommonTopicViewController::getTopicList() {
    auto menu = ZoneMenuManager::shared();
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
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
    if (topicTable_->isRefreshing()) topics_.clear();
    for (const auto& topic : list ? paging_.take(*list) : std::vector<std::shared_ptr<ZoneTopic>>{}) {
        ZoneCellCooker::cookTopic(*topic);
        topics_.push_back(topic);
    }
    topicTable_->setReachedTheEnd(paging_.atEnd());
    if (topics_.empty()) {
        showEmptyViewWithFrame(topicTable_->frame(), ZoneTopicSocialActions::localized("NoTopics"));
    } else {
        hideEmptyView();
    }
    platform::StatusOverlay::dismiss();
    topicTable_->reloadData();
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

void ZoneCommonTopicViewController::topicsFailed(const OrvRequestError& error) {
    platform::StatusOverlay::dismiss();
    if (error.messageCode() == kNoNetwork) return showNetworkErrorWithFrame(view()->frame());
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

void ZoneCommonTopicViewController::updateClassList() {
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
    topicTable_->setIsRefreshing(true);
    platform::StatusOverlay::showWithStatus(kLoadingText);
    topics_.clear();
    topicTable_->reloadData();
    pullingTableViewDidStartRefreshing(*topicTable_);
}

void ZoneCommonTopicViewController::viewWillDisappear(bool animated) {
    ZoneTopicTemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    writeFirstPageBack();
    if (getTopicsRequest_) getTopicsRequest_->cancel();
    actions_->cancelAll();
}

void ZoneCommonTopicViewController::writeFirstPageBack() {
    const auto n = std::min<std::size_t>(topics_.size(),
                                         static_cast<std::size_t>(paging_.pageSize()));
    KibClassDataBase::Topics firstPage(topics_.begin(), topics_.begin() + static_cast<long>(n));
    KibClassDataBase::sharedDatabase()->updateCourseIdInBackground(
        ZoneMenuManager::shared()->circleId().value_or(""), firstPage);
}

std::shared_ptr<ZoneTopic> ZoneCommonTopicViewController::topicAt(platform::IndexPath path) const {
    if (path.row < 0 || path.row >= static_cast<long>(topics_.size())) return nullptr;
    return topics_[static_cast<std::size_t>(path.row)];
}

void ZoneCommonTopicViewController::deleteTopic(const std::shared_ptr<ZoneTopic>& topic) {
    actions_->deleteTopic(topic);
}

long ZoneCommonTopicViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(topics_.size());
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

void ZoneCommonTopicViewController::pushDetail(platform::IndexPath path, bool withListener) {
    auto topic = topicAt(path);
    auto* navigation = navigationController();
    if (!topic || !navigation) return;
    KibPageLinks links;
    if (withListener) links.listener = platform::sharedFrom(this);
    auto page = KibPageRegistry::shared().pageWithClassName(
        kDetailPage,
        {{"topic", topic->dictionary()}, {"index", {{"section", path.section}, {"row", path.row}}}},
        links);
    navigation->pushViewController(page, true);
}

void ZoneCommonTopicViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                      platform::IndexPath path) {
    pushDetail(path, true);
}

void ZoneCommonTopicViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    topicTable_->tableViewDidScroll(scrollView);
}

void ZoneCommonTopicViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                             bool) {
    topicTable_->tableViewDidEndDragging(scrollView);
}

bool ZoneCommonTopicViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    using Op = PullingRefreshTableViewDelegate::Operation;
    return operation == Op::DidStartRefreshing || operation == Op::DidStartLoading ||
           operation == Op::RefreshingFinishedDate;
}

void ZoneCommonTopicViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    getTopicList();
}

void ZoneCommonTopicViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    getTopicList();
}

std::optional<double> ZoneCommonTopicViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

bool ZoneCommonTopicViewController::respondsTo(ZoneTopicCellDelegate::Operation) const {
    return true;
}

void ZoneCommonTopicViewController::topicCellPraiseTopicAtIndexPath(platform::IndexPath path) {
    actions_->togglePraise(topicAt(path), ZoneMenuManager::shared()->circleId());
}

void ZoneCommonTopicViewController::topicCellCollectTopicAtIndexPah(platform::IndexPath path) {
    actions_->toggleCollect(topicAt(path), ZoneMenuManager::shared()->circleId());
}

void ZoneCommonTopicViewController::topicCellCreateReviewAtIndexPath(platform::IndexPath path) {
    pushDetail(path, false);
}

void ZoneCommonTopicViewController::topicCellClickedAttachmentAtIndex(long long index,
                                                                      platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic || !topic->attachments() || index < 0) return;
    showAttachments(*topic->attachments(), static_cast<std::size_t>(index));
}

void ZoneCommonTopicViewController::topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic || !topic->creator()) return;
    showCardWithUser(platform::Json::text(topic->creator()->userId()).value_or(""),
                     navigationController());
}

void ZoneCommonTopicViewController::topicCellDeleteButtonClickedAtIndexPath(
    platform::IndexPath path) {
    deletingRow_ = path;
    auto alert = std::make_shared<platform::AlertView>(
        kDeleteQuestion, kDeleteQuestion, platform::WeakRef<platform::AlertViewDelegate>(this),
        "取消", std::vector<std::string>{"删除"});
    alert->show();
}

void ZoneCommonTopicViewController::alertView_clickedButtonAtIndex(platform::AlertView&,
                                                                   long index) {
    if (index != 1 || !deletingRow_) return;
    if (auto topic = topicAt(*deletingRow_)) deleteTopic(topic);
    deletingRow_.reset();
}

void ZoneCommonTopicViewController::ZoneTopicDetailViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    // A report for a row that is gone changes nothing.
    auto current = topicAt(path);
    if (!topic || !current) return;
    topic->setTopicCategory(current->topicCategory());
    topics_[static_cast<std::size_t>(path.row)] = topic;
    topicTable_->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
}

void ZoneCommonTopicViewController::ZoneTopicDetailViewControllerDeleteTopic(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath) {
    deleteTopic(topic);
}
