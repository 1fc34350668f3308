#include "app/community/pages/ZoneSearchTopicViewController.h"

#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/cells/ZoneGreatTopicCell.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr long long kNoNetwork = -123456;

bool isGreat(const ZoneTopic& topic) {
    return platform::Json::boolean(topic.isGreat()).value_or(false);
}

std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

void ZoneSearchTopicViewController::viewDidLoad() {
    ZoneTopicRowsViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    const double barHeight = platform::SearchBar::kHeight;
    searchBar_ =
        std::make_shared<platform::SearchBar>(platform::Rect{0, 0, bounds.width(), barHeight});
    searchBar_->setPlaceholder(kKeywordPrompt);
    searchBar_->setDelegate(platform::WeakRef<platform::SearchBarDelegate>(this));
    searchBar_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    view()->addSubview(searchBar_);
    const platform::Rect results{0, barHeight, bounds.width(), bounds.height() - barHeight};
    makeTable(results, PullingRefreshTableView::kTypeLoadMore);
    topicTable_->setHidden(true);
    topicTable_->setIsRefreshing(true);
    bgView_ = std::make_shared<platform::View>(results);
    bgView_->setBackgroundColor(platform::Color::colorWithWhite(0, 0.5));
    bgView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                 platform::autoresizing::FlexibleHeight);
    bgView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &ZoneSearchTopicViewController::maskTapped));
    view()->addSubview(bgView_);
    view()->setHidden(true);
}

void ZoneSearchTopicViewController::beginSearch() {
    view()->setHidden(false);
    searchBar_->becomeFirstResponder();
}

void ZoneSearchTopicViewController::cancelSearch() {
    view()->setHidden(true);
    bgView_->setHidden(false);
    hideEmptyView();
    hideNetworkErrorView();
    searchBar_->resignFirstResponder();
    searchBar_->setText("");
    topics_.clear();
    topicTable_->reloadData();
    topicTable_->setHidden(true);
}

void ZoneSearchTopicViewController::maskTapped() {
    cancelSearch();
    auto* host = parentViewController();
    auto* drawer =
        host ? dynamic_cast<WyxCircleHomeDrawerController*>(host->parentViewController()) : nullptr;
    if (drawer) drawer->cancelSearch();
}

void ZoneSearchTopicViewController::searchBarSearchButtonClicked(platform::SearchBar& bar) {
    if (bar.text().empty()) {
        platform::StatusOverlay::showErrorWithStatus(
            ZoneTopicSocialActions::localized("EmptyKeyword"));
        return;
    }
    searchText_ = bar.text();
    paging_.restart();
    topicTable_->setIsRefreshing(true);
    topicTable_->setReachedTheEnd(false);
    searchTopic(searchText_);
    bgView_->setHidden(true);
    topicTable_->setHidden(false);
    searchBar_->resignFirstResponder();
}

// The reload button starts again with what the bar holds now.
void ZoneSearchTopicViewController::updateClassList() {
    paging_.restart();
    topicTable_->setIsRefreshing(true);
    topicTable_->setReachedTheEnd(false);
    searchTopic(searchBar_->text());
}

void ZoneSearchTopicViewController::loadDataAgain() {
    updateClassList();
}

void ZoneSearchTopicViewController::searchTopic(const std::string& keyword) {
    platform::WeakRef<ZoneSearchTopicViewController> weak(this);
    searchTopicRequest_ = ZoneHTTPEngine::sharedEngine()->searchTopicWithKeyword(
        keyword, paging_.page(), circleId_,
        [weak](const std::shared_ptr<ZoneTopicList>& list) {
            if (auto page = weak.lock()) page->topicsArrived(list);
        },
        [weak](const OrvRequestError& error) {
            if (auto page = weak.lock()) page->topicsFailed(error);
        });
}

void ZoneSearchTopicViewController::topicsArrived(const std::shared_ptr<ZoneTopicList>& list) {
    if (topicTable_->isRefreshing()) topics_.clear();
    for (const auto& topic :
         list ? paging_.take(*list) : std::vector<std::shared_ptr<ZoneTopic>>{}) {
        if (!isGreat(*topic)) ZoneCellCooker::cookTopic(*topic);
        topics_.push_back(topic);
    }
    topicTable_->setReachedTheEnd(paging_.atEnd());
    showEmptyViewWhen(topics_.empty(), topicTable_->frame(),
                      ZoneTopicSocialActions::localized("NoSearchTopic"));
    topicTable_->reloadData();
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

void ZoneSearchTopicViewController::topicsFailed(const OrvRequestError& error) {
    if (error.messageCode() == kNoNetwork) return showNetworkErrorWithFrame(topicTable_->frame());
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

std::shared_ptr<platform::TableViewCell>
ZoneSearchTopicViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    auto topic = topicAt(path);
    if (topic && isGreat(*topic)) {
        auto card = std::dynamic_pointer_cast<ZoneGreatTopicCell>(
            table.dequeueReusableCellWithIdentifier(ZoneGreatTopicCell::kReuseIdentifier));
        if (!card) {
            card = platform::make<ZoneGreatTopicCell>(platform::TableViewCellStyle::Default,
                                                      ZoneGreatTopicCell::kReuseIdentifier, 0);
            card->setIsRealTopic(true);
        }
        card->setCellWithTopic_searchText(topic, searchText_);
        return card;
    }
    auto cell = std::dynamic_pointer_cast<WyxCircleTopicCell>(
        table.dequeueReusableCellWithIdentifier(ZoneTopicCell::kReuseIdentifier));
    if (!cell) {
        cell = platform::make<WyxCircleTopicCell>(platform::TableViewCellStyle::Subtitle,
                                                  ZoneTopicCell::kReuseIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    cell->setDelegate(platform::WeakRef<ZoneTopicCellDelegate>(this));
    if (topic) cell->setTopic_searchText(topic, path, true, searchText_);
    cell->hideDeleteAndSkimTimesLabel();
    platform::WeakRef<ZoneSearchTopicViewController> weak(this);
    cell->setClassificationBtnClicked([weak](long row) {
        if (auto page = weak.lock()) page->openForum(platform::IndexPath::indexPathForRow(row, 0));
    });
    return cell;
}

void ZoneSearchTopicViewController::openForum(platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic) return;
    auto menu = ZoneMenuManager::shared();
    const auto forumId = textOf(topic->forumId());
    if (forumId.empty() || forumId == menu->categoryId().value_or("")) return;
    gotoSubCircleWithCircleId(menu->circleId().value_or(""), textOf(topic->forumName()), forumId,
                              "");
}

std::optional<double> ZoneSearchTopicViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic) return 0;
    if (isGreat(*topic))
        return ZoneGreatTopicCell::heightForTopic(*topic, ZoneGreatTopicCell::HeightForm::Search);
    return ZoneCellCooker::heightForTopic(*topic, true);
}

void ZoneSearchTopicViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic) return;
    if (!isGreat(*topic))
        return ZoneTopicRowsViewController::tableView_didSelectRowAtIndexPath(table, path);
    pushPage(KibPageRegistry::shared().pageWithClassName(
        kGreatDetailPage, {{"zoneTopic", topic->dictionary()},
                           {"indexPath", {{"section", path.section}, {"row", path.row}}}}));
}

void ZoneSearchTopicViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    searchBar_->resignFirstResponder();
}

bool ZoneSearchTopicViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    using Op = PullingRefreshTableViewDelegate::Operation;
    return operation == Op::DidStartLoading || operation == Op::RefreshingFinishedDate;
}

// Later pages keep to the keyword of the last search key press.
void ZoneSearchTopicViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    searchTopic(searchText_);
}

void ZoneSearchTopicViewController::viewWillDisappear(bool animated) {
    ZoneTopicRowsViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    if (searchTopicRequest_) searchTopicRequest_->cancel();
}

std::optional<std::string> ZoneSearchTopicViewController::circleOf(const ZoneTopic& topic) const {
    return platform::Json::text(topic.trainingId());
}
