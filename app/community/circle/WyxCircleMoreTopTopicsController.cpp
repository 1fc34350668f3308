/*
 * Shows the pinned topics page by page in one table and opens the one tapped. The first load and a
 * pull-down both set the paging back to page 1 before requestTopList; loading more and
 * loadDataAgain ask for the page the paging already stands at. An answer passes through
 * topListArrived into the list and then to the table, a failure goes to WyxCirclePaging::fail. The
 * circle and category ids are read from the shared menu manager at each request, not kept from
 * when the screen opened.
 */
#include "app/community/circle/WyxCircleMoreTopTopicsController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/circle/views/WyxCircleTopCell.h"
#include "app/community/model/WyxCircleTopList.h"
#include "app/community/model/WyxCircleTopModel.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/NavigationController.h"

WyxCircleMoreTopTopicsController::~WyxCircleMoreTopTopicsController() {
    // Ends a request whose answer would have no page to show it; the callbacks hold the page
    // weakly, so a late one finds nothing to lock and does nothing.
    if (topListRequest_) topListRequest_->cancel();
}

void WyxCircleMoreTopTopicsController::viewDidLoad() {
    ZoneRootViewController::viewDidLoad();
    setLeftBarButtonBack();
    setTitle(kTitle);
    tableView_ = std::make_shared<PullingRefreshTableView>(
        view()->bounds(), platform::TableViewStyle::Plain,
        PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    UITableView_Category::registerNib(*tableView_, WyxCircleTopCell::kClassName);
    view()->addSubview(tableView_);
    // Setting the refreshing state and calling the delegate method by hand sends the first load
    // down the same path as a pull: page 1 is asked for, and finish or fail takes the table out of
    // that state again.
    tableView_->setIsRefreshing(true);
    pullingTableViewDidStartRefreshing(*tableView_);
}

void WyxCircleMoreTopTopicsController::requestTopList() {
    auto menu = ZoneMenuManager::shared();
    platform::WeakRef<WyxCircleMoreTopTopicsController> weak(this);
    // The number is copied now because the page record can change before the answer comes: a
    // pull-down may set it back to 1 while page 3 is still under way.
    const long long asked = paging_.currentPage();
    topListRequest_ = ZoneHTTPEngine::sharedEngine()->rev_requestTopTopicsWithWithCircleId(
        menu->circleId(), menu->categoryId(), paging_.page(),
        [weak, asked](const std::shared_ptr<WyxCircleTopList>& list) {
            if (auto page = weak.lock()) page->topListArrived(list, asked);
        },
        [weak](const OrvRequestError&) {
            if (auto page = weak.lock()) WyxCirclePaging::fail(*page, *page->tableView_);
        });
}

void WyxCircleMoreTopTopicsController::topListArrived(const std::shared_ptr<WyxCircleTopList>& list,
                                                      long long askedPage) {
    // Must run before finish, which clears the refreshing state that take reads to choose between
    // replacing and adding. A null answer counts as zero items without a page record: the page
    // number stays, the list ends, and for page 1 the list is left empty.
    const bool atEnd =
        paging_.take(topList_, list ? list->topTopicList() : WyxCircleTopList::TopModels{},
                     list ? list->page() : nullptr, tableView_->isRefreshing(), askedPage);
    WyxCirclePaging::finish(*this, *tableView_, topList_.empty(), kEmptyText, atEnd);
}

void WyxCircleMoreTopTopicsController::loadDataAgain() {
    // No restart here: the page number moves only when an answer is taken, so after page 3 has
    // failed this asks for page 3 again and keeps the rows of pages 1 and 2.
    requestTopList();
}

long WyxCircleMoreTopTopicsController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(topList_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxCircleMoreTopTopicsController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxCircleTopCell>(
        table.dequeueReusableCellWithIdentifier(WyxCircleTopCell::kClassName, path));
    if (!cell || path.row >= static_cast<long>(topList_.size())) return cell;
    cell->setModel(topList_[static_cast<std::size_t>(path.row)]);
    // Only the last row loses its line: of 20 rows that is row 19. When more rows arrive, finish
    // reloads the table, so row 19 is set up again and gets its line back.
    cell->shouldHideBottomLineView(path.row == static_cast<long>(topList_.size()) - 1);
    return cell;
}

std::optional<double> WyxCircleMoreTopTopicsController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxCircleMoreTopTopicsController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                         platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= static_cast<long>(topList_.size())) return;
    const auto& pinned = topList_[static_cast<std::size_t>(path.row)];
    if (!pinned) return;
    // Just the id goes to the detail page, together with the row's position; no other field of the
    // pinned topic is passed on.
    const nlohmann::json topic = {{"topicId", pinned->topicId()}};
    const nlohmann::json index = {{"section", path.section}, {"row", path.row}};
    // The two pages take the same values under different keys: "zoneTopic" and "indexPath" for a
    // featured topic, "topic" and "index" for any other.
    auto page = pinned->isGreat()
                    ? KibPageRegistry::shared().pageWithClassName(
                          kGreatDetailPage, {{"zoneTopic", topic}, {"indexPath", index}})
                    : KibPageRegistry::shared().pageWithClassName(
                          kDetailPage, {{"topic", topic}, {"index", index}});
    if (pinned->isGreat()) page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void WyxCircleMoreTopTopicsController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // This page is the table's delegate, so scroll events come here first and have to be handed on
    // to the table's own pull handling.
    tableView_->tableViewDidScroll(scrollView);
}

void WyxCircleMoreTopTopicsController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                                bool) {
    tableView_->tableViewDidEndDragging(scrollView);
}

bool WyxCircleMoreTopTopicsController::respondsTo(
    PullingRefreshTableViewDelegate::Operation) const {
    return true;
}

void WyxCircleMoreTopTopicsController::pullingTableViewDidStartRefreshing(
    PullingRefreshTableView&) {
    // Has to come before the request, which reads both the page record and the asked number from
    // the paging.
    paging_.restart();
    requestTopList();
}

void WyxCircleMoreTopTopicsController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    requestTopList();
}

std::optional<double> WyxCircleMoreTopTopicsController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}
