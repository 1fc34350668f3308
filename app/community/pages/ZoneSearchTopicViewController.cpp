/*
 * Searches one circle's topics by keyword and shows the answers in a load-more table under a
 * search bar. A press of the search key stores the keyword, rewinds the paging record and sends
 * the request through searchTopic; the answer returns through a weak reference to topicsArrived or
 * topicsFailed. Later pages take the same way, started by the table, with the stored keyword. The
 * bar, table and mask are made in viewDidLoad and used without null checks elsewhere, so the view
 * must be loaded before a search is begun or cancelled.
 */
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

// The message code for which topicsFailed puts up the network error view; other codes just end the
// table's loading.
constexpr long long kSearchTopicPageNoNetwork = -123456;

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
    // The results take what the bar leaves: with a bar 44 high in a view of 600, they start at 44
    // and are 556 high. The table and the mask share this frame.
    const platform::Rect results{0, barHeight, bounds.width(), bounds.height() - barHeight};
    makeTable(results, PullingRefreshTableView::kTypeLoadMore);
    topicTable_->setHidden(true);
    // While this flag is set, takeTopics clears the old rows before adding an answer's topics.
    topicTable_->setIsRefreshing(true);
    bgView_ = std::make_shared<platform::View>(results);
    bgView_->setBackgroundColor(platform::Color::colorWithWhite(0, 0.5));
    bgView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                 platform::autoresizing::FlexibleHeight);
    bgView_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &ZoneSearchTopicViewController::maskTapped));
    // Added after the table so that it lies over it and catches the taps there; the bar above
    // stays reachable.
    view()->addSubview(bgView_);
    view()->setHidden(true);
}

void ZoneSearchTopicViewController::beginSearch() {
    view()->setHidden(false);
    searchBar_->becomeFirstResponder();
}

// Returns to the state before the first search, with the mask showing and the table hidden, so the
// next beginSearch opens on an empty bar over the dimmed screen.
void ZoneSearchTopicViewController::cancelSearch() {
    view()->setHidden(true);
    bgView_->setHidden(false);
    hideEmptyView();
    hideNetworkErrorView();
    searchBar_->resignFirstResponder();
    searchBar_->setText("");
    // The rows go before the reload because the table takes its row count from this vector.
    topics_.clear();
    topicTable_->reloadData();
    topicTable_->setHidden(true);
}

void ZoneSearchTopicViewController::maskTapped() {
    cancelSearch();
    // The drawer is expected two levels up, as the parent of this controller's parent. Under
    // another container the cast gives null and just the search itself is closed.
    auto* host = parentViewController();
    auto* drawer =
        host ? dynamic_cast<WyxCircleHomeDrawerController*>(host->parentViewController()) : nullptr;
    if (drawer) drawer->cancelSearch();
}

void ZoneSearchTopicViewController::searchBarSearchButtonClicked(platform::SearchBar& bar) {
    // An empty keyword is turned away before anything changes, so results already on screen and
    // their paging stay as they were.
    if (bar.text().empty()) {
        platform::StatusOverlay::showErrorWithStatus(
            ZoneTopicSocialActions::localized("EmptyKeyword"));
        return;
    }
    // Kept apart from the bar, whose text may be edited while results are showing; later pages and
    // the keyword marking read this copy.
    searchText_ = bar.text();
    // The record must be back at page 1 before searchTopic runs, since that reads the page when it
    // sends. Setting the refreshing flag makes the answer replace the old rows, and clearing the
    // end mark lets the table load further pages again.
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
    // The answer may come after the page is gone, so the handlers hold it weakly and then do
    // nothing.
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

void ZoneSearchTopicViewController::topicsFailed(const OrvRequestError& error) {
    if (error.messageCode() == kSearchTopicPageNoNetwork)
        return showNetworkErrorWithFrame(topicTable_->frame());
    // Ends the loading state the table entered for this request, then removes a network error view
    // that an earlier failure may have left.
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

void ZoneSearchTopicViewController::fillCard(ZoneGreatTopicCell& card,
                                             const std::shared_ptr<ZoneTopic>& topic) {
    card.setCellWithTopic_searchText(topic, searchText_);
}

void ZoneSearchTopicViewController::fillRow(WyxCircleTopicCell& cell,
                                            const std::shared_ptr<ZoneTopic>& topic,
                                            platform::IndexPath path) {
    cell.setTopic_searchText(topic, path, true, searchText_);
}

void ZoneSearchTopicViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    searchBar_->resignFirstResponder();
}

bool ZoneSearchTopicViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    using Op = PullingRefreshTableViewDelegate::Operation;
    // Pull-down refresh is not among the accepted operations, in line with the load-more type
    // given to makeTable.
    return operation == Op::DidStartLoading || operation == Op::RefreshingFinishedDate;
}

// Later pages keep to the keyword of the last search key press.
void ZoneSearchTopicViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // The page number needs no change here, because taking an answer moves the record on: after
    // page 1 has been taken, this asks for page 2.
    searchTopic(searchText_);
}

void ZoneSearchTopicViewController::viewWillDisappear(bool animated) {
    ZoneTopicRowsViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    // No request exists until the first search, hence the check.
    if (searchTopicRequest_) searchTopicRequest_->cancel();
}
