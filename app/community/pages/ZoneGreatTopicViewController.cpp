/*
 * Shows a circle's featured topics in a pull-to-refresh table and opens a topic's detail page or
 * the circle itself from it. Every load goes through getTopicList, which takes the circle and
 * category from the shared ZoneMenuManager and the page from paging_, and ends in topicsArrived or
 * topicsFailed. The table's refreshing flag decides whether an answer replaces topics_ or is added
 * to it, so a reload from the start needs that flag set as well as paging_ restarted. The detail
 * page is given the row's index path, by which a changed topic comes back into topics_.
 */
#include "app/community/pages/ZoneGreatTopicViewController.h"

#include <algorithm>
#include <utility>

#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/cells/ZoneGreatTopicCell.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/community/pages/ZoneTopicViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TabBarController.h"

ZoneGreatTopicViewController::~ZoneGreatTopicViewController() {
    // The token is there only once viewDidLoad has run, so a page whose view was never loaded has
    // nothing to remove.
    if (categoryObservation_)
        ZoneMenuManager::shared()->categoryIdObservable().removeObserver(*categoryObservation_);
}

void ZoneGreatTopicViewController::viewDidLoad() {
    ZoneTopicTemplateViewController::viewDidLoad();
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
    // No pull has happened yet, so the flag is set by hand: the first answer then counts as a
    // refresh.
    topicTable_->setIsRefreshing(true);
    getTopicList();
    platform::WeakRef<ZoneGreatTopicViewController> weak(this);
    // The new value is ignored because getTopicList reads the category from the menu manager when
    // it builds the request.
    categoryObservation_ = ZoneMenuManager::shared()->categoryIdObservable().observe(
        [weak](const std::optional<std::string>&,
               const std::optional<std::optional<std::string>>&) {
            // After the operation that set the context has finished setting it.
            platform::RunLoop::main().post([weak] {
                // Locked inside the posted task, not before it, since the page may be gone by the
                // time the main loop gets here.
                auto page = weak.lock();
                if (!page) return;
                page->newCategory_ = true;
                page->topicTable_->setIsRefreshing(true);
                page->pullingTableViewDidStartRefreshing(*page->topicTable_);
            });
        });
}

void ZoneGreatTopicViewController::getTopicList() {
    auto menu = ZoneMenuManager::shared();
    platform::WeakRef<ZoneGreatTopicViewController> weak(this);
    // The callbacks hold the page weakly, so a running request does not keep it alive and a late
    // answer finds nothing to update.
    getTopicsRequest_ = ZoneHTTPEngine::sharedEngine()->getTopicsWithCircleId(
        menu->circleId(), menu->categoryId(), std::string(kSortType), true, paging_.page(),
        [weak](const std::shared_ptr<ZoneTopicList>& list) {
            if (auto page = weak.lock()) page->topicsArrived(list);
        },
        [weak](const OrvRequestError&) {
            if (auto page = weak.lock()) page->topicsFailed();
        });
}

void ZoneGreatTopicViewController::topicsArrived(const std::shared_ptr<ZoneTopicList>& list) {
    // Old rows go only now, when the new ones are at hand, so they stay in place while a refresh
    // runs. With 40 rows held, a refresh that brings 20 leaves 20; a pull-up that brings 20 leaves
    // 60. A null list adds nothing and leaves paging_ where it was.
    if (topicTable_->isRefreshing()) topics_.clear();
    // Featured topics are shown as cards and not cooked.
    for (const auto& topic : list ? paging_.take(*list) : std::vector<std::shared_ptr<ZoneTopic>>{})
        topics_.push_back(topic);
    topicTable_->setReachedTheEnd(paging_.atEnd());
    showEmptyViewWhen(topics_.empty(), topicTable_->frame(), kEmptyText);
    platform::StatusOverlay::dismiss();
    topicTable_->reloadData();
    topicTable_->tableViewDidFinishedLoading();
    // Another category's topics start at their first one, not at the old one's scroll place.
    if (std::exchange(newCategory_, false))
        topicTable_->setContentOffset({0, -topicTable_->contentInset().top});
    hideNetworkErrorView();
}

void ZoneGreatTopicViewController::topicsFailed() {
    // Dropped here so that a later, unrelated answer does not jump to the top. topics_ and paging_
    // stay as they are: if page 3 fails, the next pull-up asks for page 3 again.
    newCategory_ = false;
    topicTable_->tableViewDidFinishedLoading();
    showNetworkErrorWithFrame(topicTable_->frame());
}

void ZoneGreatTopicViewController::updateClassList() {
    // The same restart as a pull-down, but with the refreshing flag set here because no gesture
    // started it. Without the flag, page 1 would be added below the rows already shown.
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    topicTable_->setIsRefreshing(true);
    getTopicList();
}

void ZoneGreatTopicViewController::loadDataAgain() {
    updateClassList();
}

void ZoneGreatTopicViewController::viewWillDisappear(bool animated) {
    ZoneTopicTemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    if (getTopicsRequest_) getTopicsRequest_->cancel();
}

void ZoneGreatTopicViewController::changeStyleToAdjustEnteredFromHomePage() {
    // The table must exist by now, as addBottomBar reads and shortens its frame.
    enteredFromHomePage_ = true;
    setLeftBarButtonBack();
    if (getTopicsRequest_) getTopicsRequest_->cancel();
    getTopicsRequest_.reset();
    addBottomBar();
}

void ZoneGreatTopicViewController::addBottomBar() {
    // The button doubles as the mark that the bar is in place; a second call would otherwise lay
    // another bar over the first.
    if (enterButton_) return;
    const auto bounds = view()->bounds();
    auto bar = std::make_shared<platform::ImageView>(
        platform::Rect{0, bounds.height() - kBottomBarHeight, bounds.width(), kBottomBarHeight});
    if (auto image = platform::Image::imageNamed("list_bg"))
        bar->setImage(image->stretchableImageWithLeftCapWidth(10, 10));
    // The bar is an image view and has to accept touches itself for the button inside it to
    // receive any.
    bar->setUserInteractionEnabled(true);
    bar->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin |
                             platform::autoresizing::FlexibleWidth);
    // Centred across the bar: in a view 320 wide it starts at x = 60 and ends at 260.
    enterButton_ =
        std::make_shared<platform::Button>(platform::Rect{(bounds.width() - 200) / 2, 5, 200, 30});
    for (auto [name, state] :
         {std::pair{"input_holdon_normal", platform::control_state::Normal},
          std::pair{"input_holdon_press", platform::control_state::Highlighted}})
        if (auto image = platform::Image::imageNamed(name))
            enterButton_->setBackgroundImage(image->stretchableImageWithLeftCapWidth(10, 10),
                                             state);
    enterButton_->setTitle(std::string(kEnterCircleTitle), platform::control_state::Normal);
    enterButton_->setTitleColor(platform::Color::darkGrayColor(), platform::control_state::Normal);
    enterButton_->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin |
                                      platform::autoresizing::FlexibleRightMargin);
    enterButton_->addTarget(this, &ZoneGreatTopicViewController::goToCircle,
                            platform::control_events::TouchUpInside);
    bar->addSubview(enterButton_);
    view()->addSubview(bar);
    // The list ends where the bar begins.
    auto list = topicTable_->frame();
    // In a view 480 high the bar starts at 432, so a list starting at 0 becomes 432 high. The
    // lower bound keeps the height from going negative if the list starts below the bar's top.
    list.size.height = std::max(0.0, bar->frame().minY() - list.minY());
    topicTable_->setFrame(list);
}

void ZoneGreatTopicViewController::goToCircle() {
    auto* navigation = navigationController();
    if (!navigation) return;
    auto menu = ZoneMenuManager::shared();
    // The context's drawer is reused only while no stack or tab holds it.
    auto drawer = menu->menuController();
    if (!drawer || drawer->parentViewController() || drawer->navigationController()) {
        drawer = platform::make<WyxCircleHomeDrawerController>();
        // Stored in the context as well, so that the next call finds this drawer and can test
        // whether it is still held.
        menu->setMenuController(drawer);
    }
    // A reused drawer gets a new topic screen and a new menu page too, so nothing of its former
    // content stays on show.
    drawer->setCenterViewController(platform::make<ZoneTopicViewController>());
    drawer->setRightDrawerViewController(KibPageRegistry::shared().pageWithClassName(kMenuPage));
    drawer->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(drawer, true);
}

void ZoneGreatTopicViewController::didBackButtonClicked() {
    ZoneTopicTemplateViewController::didBackButtonClicked();
    auto menu = ZoneMenuManager::shared();
    // The category lives in the shared context and would outlast this page, narrowing the next
    // list that reads it. The circle's id is left alone.
    menu->setCategoryId(std::nullopt);
    menu->setCategoryName(std::nullopt);
}

long ZoneGreatTopicViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(topics_.size());
}

std::shared_ptr<platform::TableViewCell>
ZoneGreatTopicViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ZoneGreatTopicCell>(
        table.dequeueReusableCellWithIdentifier(ZoneGreatTopicCell::kReuseIdentifier));
    if (!cell) {
        cell = platform::make<ZoneGreatTopicCell>(platform::TableViewCellStyle::Default,
                                                  ZoneGreatTopicCell::kReuseIdentifier, 1);
        // Set once per cell, since it stays with the cell through reuse; only the topic changes
        // from row to row.
        cell->setIsRealTopic(true);
    }
    if (path.row >= 0 && path.row < static_cast<long>(topics_.size()))
        cell->setCellWithTopic(topics_[static_cast<std::size_t>(path.row)]);
    return cell;
}

std::optional<double> ZoneGreatTopicViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // topicsArrived changes topics_ before it calls reloadData, so a row the table still counts
    // may no longer exist. The entries themselves are not null: take drops null items and the
    // social update refuses a null topic, which is why they are dereferenced here unchecked.
    if (path.row < 0 || path.row >= static_cast<long>(topics_.size())) return 0;
    return ZoneGreatTopicCell::heightForTopic(*topics_[static_cast<std::size_t>(path.row)],
                                              ZoneGreatTopicCell::HeightForm::Featured);
}

void ZoneGreatTopicViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                     platform::IndexPath path) {
    auto* navigation = navigationController();
    if (!navigation || path.row < 0 || path.row >= static_cast<long>(topics_.size())) return;
    const auto& topic = topics_[static_cast<std::size_t>(path.row)];
    KibPageLinks links;
    // This page is the listener, and the row travels along as indexPath, so the detail page can
    // report a changed topic through ZoneGreatDetailViewControllerUpdateSocialView.
    links.listener = platform::sharedFrom(this);
    links.model = topic;
    auto page = KibPageRegistry::shared().pageWithClassName(
        kDetailPage,
        {{"zoneTopic", topic->dictionary()},
         {"indexPath", {{"section", path.section}, {"row", path.row}}}},
        links);
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void ZoneGreatTopicViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // This page is the table's delegate, so scroll events arrive here and are passed back for the
    // table to follow the pull.
    topicTable_->tableViewDidScroll(scrollView);
}

void ZoneGreatTopicViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                            bool) {
    topicTable_->tableViewDidEndDragging(scrollView);
}

bool ZoneGreatTopicViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    using Op = PullingRefreshTableViewDelegate::Operation;
    // Names the pulling operations this page answers; an override added later has to be listed
    // here too.
    return operation == Op::DidStartRefreshing || operation == Op::DidStartLoading ||
           operation == Op::RefreshingFinishedDate;
}

void ZoneGreatTopicViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    // Leaves the refreshing flag to the caller; the category observer sets it just before calling.
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    getTopicList();
}

void ZoneGreatTopicViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // No restart: take has already moved paging_ to the page after the last one received.
    getTopicList();
}

std::optional<double> ZoneGreatTopicViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

void ZoneGreatTopicViewController::ZoneGreatDetailViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    // The list may have been reloaded and become shorter while the detail page was open, so the
    // row is checked against the present size.
    if (!topic || path.row < 0 || path.row >= static_cast<long>(topics_.size())) return;
    topics_[static_cast<std::size_t>(path.row)] = topic;
    topicTable_->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
}

void WyxRecZoneGreatTopicController::didBackButtonClicked() {
    // The base version is not called, so the chosen category stays in the context. Outside a tab
    // bar controller nothing happens.
    if (auto* tabs = tabBarController()) tabs->setSelectedIndex(0);
}
