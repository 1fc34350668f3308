/*
 * Runs the home page of a circle: one grouped table with an ad carousel, an icon block, subject
 * circles, pinned topics and a paged topic list. Two requests feed it, one for the circle's detail
 * and one for a page of topics; their answers wait in arrivedDetail_ and arrivedTopics_ until both
 * ready flags are set, and then shouldReloadView moves them into circleDetail_ and topics_ and
 * redraws. The table methods read just those two committed members, so row counts and cells agree
 * between reloads. Taps, scrolling, praise, deletion and reports from detail pages come back
 * through delegate methods that look their topic up by index path.
 */
#include "app/community/circle/WyxCircleHomeViewController.h"

#include <algorithm>

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/circle/WyxCircleHomeTabBarController.h"
#include "app/community/circle/WyxCircleMoreTopTopicsController.h"
#include "app/community/circle/views/WyxCircleADCell.h"
#include "app/community/circle/views/WyxCircleIconCell.h"
#include "app/community/circle/views/WyxCircleSectionHeaderView.h"
#include "app/community/circle/views/WyxCircleSubjectCell.h"
#include "app/community/circle/views/WyxCircleTableHeaderView.h"
#include "app/community/circle/views/WyxCircleTopCell.h"
#include "app/community/model/WyxCircleDetail.h"
#include "app/community/model/WyxCircleHomeModel.h"
#include "app/community/model/WyxCircleTopModel.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/community/pages/ZoneSearchTopicViewController.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/framework/list/WyxRevTableEmptyView.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace {

using platform::IndexPath;
using json = nlohmann::json;

// A value that cannot be read as text becomes an empty string, so callers need no null check but
// cannot tell a missing field from a blank one.
std::string textOf(const json& value) {
    return platform::Json::text(value).value_or("");
}

// An absent list and an empty one both count as 0, which lets the section methods treat a block
// without data and a block with no items alike.
template <class Item>
std::size_t countOf(const std::optional<std::vector<std::shared_ptr<Item>>>& list) {
    return list ? list->size() : 0;
}

template <class Item>
std::shared_ptr<Item> itemAt(const std::optional<std::vector<std::shared_ptr<Item>>>& list,
                             long row) {
    // The bounds are compared as signed numbers before the cast, because a row of -1 cast to
    // size_t would turn into a huge index. With three items, rows 0 to 2 pass and row 3 gives
    // null.
    if (!list || row < 0 || row >= static_cast<long>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(row)];
}

// Not a search: it packs an index path into JSON for pages opened through the registry, so section
// 4, row 2 becomes {"section": 4, "row": 2}.
json indexOf(IndexPath path) {
    return {{"section", path.section}, {"row", path.row}};
}

}  // namespace

// Hands the social actions a view of this page: the live topic rows, a way to redraw one row and a
// way to remove one. The callbacks capture a plain this, so they must not be called once the page
// is gone, and the row passed in must be a valid index into topics_.
WyxCircleHomeViewController::WyxCircleHomeViewController() {
    actions_ = std::make_unique<ZoneTopicSocialActions>(ZoneTopicSocialActions::Host{
        [this]() -> std::vector<std::shared_ptr<ZoneTopic>>& { return topics_; },
        [this](std::size_t row) {
            // The first row's reload redraws the whole table.
            if (row == 0) return tableView_->reloadData();
            tableView_->reloadRowsAtIndexPaths(
                {IndexPath::indexPathForRow(static_cast<long>(row), kTopicSection)},
                platform::TableViewRowAnimation::None);
        },
        [this](std::size_t row) {
            // Must come before the erase. The argument is a reference into topics_, and after the
            // erase that slot would hold the next topic or lie past the end. It also takes the
            // topic out of an answer still waiting to be shown, so the next commit does not bring
            // it back.
            forgetArrived(topics_[row]);
            topics_.erase(topics_.begin() + static_cast<long>(row));
            // The table checks its row count against the data source during this call, so topics_
            // has to be one shorter already.
            tableView_->deleteRowsAtIndexPaths(
                {IndexPath::indexPathForRow(static_cast<long>(row), kTopicSection)},
                platform::TableViewRowAnimation::Left);
            platform::WeakRef<WyxCircleHomeViewController> weak(this);
            // Cells were given their index path when they were filled, and the rows below the
            // deleted one have moved up: after row 2 goes, the former row 3 is row 2 but its cell
            // still says 3. The delayed full reload hands out the new paths without cutting into
            // the row animation, and the placeholder is judged at the same time.
            platform::RunLoop::main().postAfter(ZoneTopicSocialActions::kReloadAfterDelete, [weak] {
                auto page = weak.lock();
                if (!page) return;
                page->tableView_->reloadData();
                page->judgeEmpty();
            });
        }});
}

WyxCircleHomeViewController::~WyxCircleHomeViewController() {
    if (auto cell = adCell()) cell->invalidateTimer();
    // The observation is set in viewDidLoad, so a page whose view was never loaded has nothing to
    // remove here. The request handles below are checked for the same reason.
    if (createdObservation_)
        platform::NotificationCenter::defaultCenter().removeObserver(*createdObservation_);
    if (getCircleDetailRequest_) getCircleDetailRequest_->cancel();
    if (getTopicsRequest_) getTopicsRequest_->cancel();
}

// The table has to exist before the requests start, because their answers and failures both write
// to tableView_.
void WyxCircleHomeViewController::viewDidLoad() {
    ZoneRootViewController::viewDidLoad();
    initView();
    requestCircleDetail();
    requestTopics();
    observeCreatedTopics();
}

void WyxCircleHomeViewController::initView() {
    // This frame is a starting size. The constraints set further down tie the table to the edges
    // of the page's view.
    const auto screen = platform::Screen::mainScreen().bounds();
    tableView_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect(0, 0, screen.width(), screen.height() - 64),
        platform::TableViewStyle::Grouped, PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setBackgroundColor(TemplateStatusViews::pageBackground());
    tableView_->setContentInset(platform::EdgeInsets(0, 0, kBottomInset, 0));
    tableView_->setScrollIndicatorInsets(platform::EdgeInsets(0, 0, kBottomInset, 0));
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);
    // Constraints between two views need a common ancestor, so the table must already be a subview
    // of view() here.
    tableView_->mas_makeConstraints(
        [this](platform::ConstraintMaker& make) { make.edges().equalTo(view()); });

    // If the header view cannot be loaded, the table simply has none, and shouldReloadView skips
    // filling it.
    if (auto header = WyxCircleTableHeaderView::viewFromXIB()) {
        header->setFrame(
            platform::Rect(0, 0, tableView_->frame().width(), WyxCircleTableHeaderView::kHeight));
        // Signing in does nothing on this page beyond writing a log line.
        header->setSignInBlock([] {
            platform::Logger::shared().log(platform::kLogFlagInfo, __FILE__, __func__, __LINE__,
                                           kSignInLog);
        });
        tableView_->setTableHeaderView(header);
        tableHeaderView_ = header;
    }
    // The icon and ad cells are built in code, while the pinned and subject cells come from nibs.
    // The topic cell is registered in neither way, which is why the cell method creates it by hand
    // when none can be reused.
    tableView_->registerFactory(WyxCircleIconCell::kReuseIdentifier, [](const std::string&) {
        return platform::make<WyxCircleIconCell>();
    });
    tableView_->registerFactory(WyxCircleADCell::kReuseIdentifier, [](const std::string&) {
        return platform::make<WyxCircleADCell>();
    });
    UITableView_Category::registerNib(*tableView_, WyxCircleTopCell::kClassName);
    UITableView_Category::registerNib(*tableView_, WyxCircleSubjectCell::kClassName);
}

void WyxCircleHomeViewController::observeCreatedTopics() {
    platform::WeakRef<WyxCircleHomeViewController> weak(this);
    // The returned observation is kept because the destructor needs it to unsubscribe. The block
    // holds the page weakly, so the notification center does not keep it alive.
    createdObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        this, kCreatedNotification, nullptr, [weak](const platform::Notification& notification) {
            if (auto page = weak.lock()) page->topicPosted(notification);
        });
}

// The post names its forum in "categoryId"; none and an empty one both mean the whole circle.
void WyxCircleHomeViewController::topicPosted(const platform::Notification& notification) {
    const auto* value = notification.find("categoryId");
    const std::string posted = value && value->text() ? *value->text() : "";
    // The ids must match exactly: a post to forum "7" refreshes a page showing forum "7" and
    // leaves one showing forum "9" alone.
    if (posted != shownCircle().categoryId.value_or("")) return;
    startRefreshing();
}

// Starts a full refresh from code, without a pull. The refreshing mark goes up before the requests
// leave, since topicsArrived reads it to decide whether the new rows replace the old ones.
// Clearing the end mark undoes what an earlier last page may have set.
void WyxCircleHomeViewController::startRefreshing() {
    paging_.restart();
    tableView_->setReachedTheEnd(false);
    tableView_->setIsRefreshing(true);
    pullingTableViewDidStartRefreshing(*tableView_);
}

// Inside the circle's tab bar screen the ids come from that screen; anywhere else they come from
// the shared menu manager. The ids are read afresh for each use, so a changed selection takes
// effect with the next request.
WyxCircleHomeViewController::Shown WyxCircleHomeViewController::shownCircle() {
    if (auto* screen = dynamic_cast<WyxCircleHomeTabBarController*>(tabBarController()))
        return {screen->circleId(), screen->categoryId()};
    auto menu = ZoneMenuManager::shared();
    return {menu->circleId(), menu->categoryId()};
}

void WyxCircleHomeViewController::requestCircleDetail() {
    const auto shown = shownCircle();
    platform::WeakRef<WyxCircleHomeViewController> weak(this);
    getCircleDetailRequest_ = ZoneHTTPEngine::sharedEngine()->rev_requestCircleDetailWithCircleId(
        shown.circleId, shown.categoryId,
        [weak](const std::shared_ptr<WyxCircleDetail>& detail) {
            if (auto page = weak.lock()) page->detailArrived(detail);
        },
        [weak](const OrvRequestError&) {
            // The flag is passed by reference, so the shared failure path clears the flag of the
            // request that failed and leaves the other one as it is.
            if (auto page = weak.lock()) page->requestFailed(page->detailReqSuccess_);
        });
}

void WyxCircleHomeViewController::requestTopics() {
    const auto shown = shownCircle();
    platform::WeakRef<WyxCircleHomeViewController> weak(this);
    // Noted when the request is sent, because paging_ may have been restarted or moved on by the
    // time the answer is handled.
    const bool firstPage = platform::Json::integer(paging_.page()->current_page()) == 1;
    getTopicsRequest_ = ZoneHTTPEngine::sharedEngine()->getTopicsWithCircleId(
        shown.circleId, shown.categoryId, std::string(kSortType), false, paging_.page(),
        [weak, firstPage](const std::shared_ptr<ZoneTopicList>& list) {
            if (auto page = weak.lock()) page->topicsArrived(list, firstPage);
        },
        [weak](const OrvRequestError&) {
            if (auto page = weak.lock()) page->requestFailed(page->topicsReqSuccess_);
        });
}

// Each answer waits for the other: the table and the rows and blocks it counts change together,
// once both are in, so a delete landing in between works on what the table shows.
void WyxCircleHomeViewController::detailArrived(const std::shared_ptr<WyxCircleDetail>& detail) {
    // A null answer is stored as an empty detail. It therefore still counts as an arrival, and on
    // commit it clears the old blocks instead of leaving them on show.
    arrivedDetail_ = detail ? detail : std::make_shared<WyxCircleDetail>();
    // Listeners hear the subscription data at once, without waiting for the topics as the table
    // does.
    const json subscription = {{"subId", textOf(arrivedDetail_->subscribeId())},
                               {"subName", textOf(arrivedDetail_->subscribeName())}};
    platform::NotificationCenter::defaultCenter().post(kSubscribeNotification, &subscription);
    detailReqSuccess_ = true;
    shouldReloadView();
}

void WyxCircleHomeViewController::topicsArrived(const std::shared_ptr<ZoneTopicList>& list,
                                                bool firstPage) {
    // A first page replaces the rows even when the detail's failure has already ended the
    // refresh, so that the rows are never listed twice.
    ArrivedTopics arrived{tableView_->isRefreshing() || firstPage, {}};
    // A null list yields no rows. Together with the replace mark this empties the topic section on
    // a refresh; without the mark it adds nothing.
    for (const auto& topic :
         list ? paging_.take(*list) : std::vector<std::shared_ptr<ZoneTopic>>{}) {
        // Each topic passes through the cooker before it can be listed; the row height method
        // later asks the same cooker for its height.
        ZoneCellCooker::cookTopic(*topic);
        arrived.topics.push_back(topic);
    }
    arrivedTopics_ = std::move(arrived);
    tableView_->setReachedTheEnd(paging_.atEnd());
    topicsReqSuccess_ = true;
    shouldReloadView();
}

// Removes a deleted topic from the waiting answer, matching by topic id and not by pointer, since
// the same topic fetched again is a different object. With no answer waiting there is nothing to
// do.
void WyxCircleHomeViewController::forgetArrived(const std::shared_ptr<ZoneTopic>& deleted) {
    if (!arrivedTopics_ || !deleted) return;
    const auto id = platform::Json::text(deleted->topicId());
    std::erase_if(arrivedTopics_->topics, [&id](const std::shared_ptr<ZoneTopic>& topic) {
        return topic && platform::Json::text(topic->topicId()) == id;
    });
}

// Shared ending for both requests. It shows the error view and stops the table's loading state,
// but topics_ and circleDetail_ keep what they held. readyFlag is the page's own member, not a
// copy, so clearing it makes the next commit wait for a new answer of that kind.
void WyxCircleHomeViewController::requestFailed(bool& readyFlag) {
    showNetworkErrorWithFrame(view()->bounds());
    tableView_->setIsRefreshing(false);
    tableView_->tableViewDidFinishedLoading();
    readyFlag = false;
}

// The one place where waiting answers become visible. Whichever answer comes first returns at the
// first line, and the second one carries the commit through.
void WyxCircleHomeViewController::shouldReloadView() {
    if (!topicsReqSuccess_ || !detailReqSuccess_) return;
    // Loading a further page brings no new detail, so arrivedDetail_ is null then and the detail
    // already on show stays.
    if (arrivedDetail_) circleDetail_ = std::move(arrivedDetail_);
    // The code below dereferences circleDetail_, so it must not be null even if no detail has ever
    // arrived.
    if (!circleDetail_) circleDetail_ = std::make_shared<WyxCircleDetail>();
    if (arrivedTopics_) {
        // With 20 rows on show, a further page of 20 is appended and makes 40, while a refresh
        // clears first and ends with 20.
        if (arrivedTopics_->replace) topics_.clear();
        topics_.insert(topics_.end(), arrivedTopics_->topics.begin(), arrivedTopics_->topics.end());
        // Without this reset, a later commit would append the same rows again.
        arrivedTopics_.reset();
    }
    const auto& detail = *circleDetail_;
    const auto name = textOf(detail.trainingName());
    if (auto header = tableHeaderView())
        header->setImageURL(textOf(detail.iconUrl()), name, std::to_string(detail.topicTotal()),
                            std::to_string(detail.userTotal()), textOf(detail.trainOranizers()),
                            textOf(detail.trainingId()));
    if (auto* screen = dynamic_cast<WyxCircleHomeTabBarController*>(tabBarController()))
        screen->updateTitle(name);
    hideNetworkErrorView();
    // The refresh state ends before the reload, and both follow the data change above, so the
    // table asks for its rows when the new ones are in place.
    tableView_->setIsRefreshing(false);
    tableView_->tableViewDidFinishedLoading();
    tableView_->reloadData();
    // Both flags drop together, so the next refresh waits for two new answers. This also takes
    // back the detail flag that loading a further page sets by hand.
    detailReqSuccess_ = false;
    topicsReqSuccess_ = false;
    judgeEmpty();
}

// Shows the placeholder when there are no topics and the detail announces none of its four blocks,
// and takes it away otherwise. It runs after each commit and after the delayed reload of a
// deletion, the points where the page can become empty or stop being so.
void WyxCircleHomeViewController::judgeEmpty() {
    const bool anyBlock =
        circleDetail_ && (circleDetail_->trainingAd() || circleDetail_->trainingTop() ||
                          circleDetail_->trainingSpecial() || circleDetail_->trainingPopularize());
    if (!topics_.empty() || anyBlock) {
        if (emptyView_) emptyView_->removeFromSuperview();
        return;
    }
    if (!emptyView_) {
        emptyView_ = WyxRevTableEmptyView::viewFromXIB();
        // If the view cannot be loaded the page goes without a placeholder, and the next call
        // tries again.
        if (!emptyView_) return;
        emptyView_->setTitle(kEmptyTitle);
        emptyView_->setCenterYOffset(kEmptyImageOffset);
    }
    // The placeholder lies behind the rows, over the table's whole face.
    emptyView_->setFrame(tableView_->bounds());
    // The view is kept after its removal and inserted again when needed. The superview check stops
    // repeated calls from inserting it twice.
    if (!emptyView_->superview()) tableView_->insertSubview(emptyView_, 0);
}

// Fetches both the detail and the first page of topics, not just the half that failed, because a
// commit needs both flags.
void WyxCircleHomeViewController::loadDataAgain() {
    startRefreshing();
}

// The search page is built on first use and then kept, so ending a search that was never opened
// does nothing, and starting another one reuses the same child page.
void WyxCircleHomeViewController::searchTopic(bool searching) {
    if (!searching) {
        if (searchTopicVC_) searchTopicVC_->cancelSearch();
        return;
    }
    if (!searchTopicVC_) {
        searchTopicVC_ = platform::make<ZoneSearchTopicViewController>();
        // The circle id is set before view() is called, since asking a view controller for its
        // view is what loads it.
        searchTopicVC_->setCircleId(shownCircle().circleId);
        addChildViewController(searchTopicVC_);
        searchTopicVC_->view()->setFrame(view()->bounds());
        view()->addSubview(searchTopicVC_->view());
        // Completes the child setup: the parent is told first, then the view is added, and only
        // then does the child hear that it has moved.
        searchTopicVC_->didMoveToParentViewController(this);
    }
    searchTopicVC_->beginSearch();
}

// The page must not be null. Hiding the bottom bar has to be set before the push, as the
// navigation controller reads it while pushing. Without a navigation controller nothing is shown.
void WyxCircleHomeViewController::pushViewController(
    const std::shared_ptr<platform::ViewController>& page, bool animated) {
    page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, animated);
}

// The table.

long WyxCircleHomeViewController::numberOfSectionsInTableView(platform::TableView&) {
    return kSections;
}

long WyxCircleHomeViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                  long section) {
    const auto* detail = circleDetail_.get();
    switch (section) {
        case kAdSection:
            // The ad and icon blocks take a single row each, whatever the length of their list,
            // because one cell displays the whole list.
            return detail && countOf(detail->adList()) > 0 ? 1 : 0;
        case kIconSection:
            return detail && countOf(detail->popularizeList()) > 0 ? 1 : 0;
        case kSubjectSection:
            // Subjects need both the detail's own setting for the block and items in the list; a
            // filled list alone shows no rows.
            return detail && detail->trainingSpecial()
                       ? static_cast<long>(countOf(detail->specialList()))
                       : 0;
        case kTopSection:
            // Pinned topics are capped at kShownTopTopics. The section header offers the rest
            // through its "more" button.
            return detail ? std::min<long>(static_cast<long>(countOf(detail->topTopicList())),
                                           kShownTopTopics)
                          : 0;
        case kTopicSection:
            return static_cast<long>(topics_.size());
        default:
            return 0;
    }
}

std::shared_ptr<platform::TableViewCell>
WyxCircleHomeViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    platform::WeakRef<WyxCircleHomeViewController> weak(this);
    const auto& detail = circleDetail_;
    switch (path.section) {
        case kAdSection: {
            auto cell = std::dynamic_pointer_cast<WyxCircleADCell>(
                table.dequeueReusableCellWithIdentifier(WyxCircleADCell::kReuseIdentifier, path));
            // A failed cast leaves the switch and ends at the topic cell below. The table must get
            // some cell, and since topicAt rejects other sections, that one is left without a
            // topic.
            if (!cell) break;
            cell->setAdList(detail && detail->adList() ? *detail->adList()
                                                       : WyxCircleADCell::Items{});
            cell->setSelectBlock([weak](long index) {
                // The item is looked up when the tap comes, in the detail held at that moment. A
                // refresh may have replaced the list since the cell was filled, and itemAt gives
                // null if the index no longer fits.
                auto page = weak.lock();
                if (!page || !page->circleDetail_) return;
                if (auto item = itemAt(page->circleDetail_->adList(), index))
                    page->handleJumpWith(item);
            });
            // Remembered so that the scroll methods and the destructor can reach the carousel's
            // timer.
            adCell_ = cell;
            return cell;
        }
        case kIconSection: {
            auto cell = std::dynamic_pointer_cast<WyxCircleIconCell>(
                table.dequeueReusableCellWithIdentifier(WyxCircleIconCell::kReuseIdentifier, path));
            if (!cell) break;
            cell->setPopularizeList(detail && detail->popularizeList()
                                        ? *detail->popularizeList()
                                        : WyxCircleIconCell::Items{});
            cell->setTapBlock([weak](long index) {
                auto page = weak.lock();
                if (!page || !page->circleDetail_) return;
                if (auto item = itemAt(page->circleDetail_->popularizeList(), index))
                    page->handleJumpWith(item);
            });
            return cell;
        }
        case kSubjectSection: {
            auto cell = std::dynamic_pointer_cast<WyxCircleSubjectCell>(
                table.dequeueReusableCellWithIdentifier(WyxCircleSubjectCell::kClassName, path));
            if (!cell) break;
            if (detail) cell->setModel(itemAt(detail->specialList(), path.row));
            return cell;
        }
        case kTopSection: {
            auto cell = std::dynamic_pointer_cast<WyxCircleTopCell>(
                table.dequeueReusableCellWithIdentifier(WyxCircleTopCell::kClassName, path));
            if (!cell) break;
            if (detail) cell->setModel(itemAt(detail->topTopicList(), path.row));
            // Compared with the number of rows shown and not with the list's length, because the
            // list may be longer than the cap. With two rows shown, row 1 loses its bottom line.
            cell->shouldHideBottomLineView(path.row ==
                                           tableView_numberOfRowsInSection(table, kTopSection) - 1);
            return cell;
        }
        default:
            break;
    }
    auto cell = std::dynamic_pointer_cast<WyxCircleTopicCell>(
        table.dequeueReusableCellWithIdentifier(ZoneTopicCell::kReuseIdentifier));
    // Nothing is registered for this identifier, so the queue returns null until a cell has
    // scrolled off and can be reused.
    if (!cell) {
        cell = platform::make<WyxCircleTopicCell>(platform::TableViewCellStyle::Subtitle,
                                                  ZoneTopicCell::kReuseIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    if (auto topic = topicAt(path)) cell->setTopic(topic, path, true);
    cell->hideDeleteAndSkimTimesLabel();
    // Delegate and forum callback are set on each pass, for new and reused cells alike. Both hold
    // the page weakly, since the page owns the table and the table owns the cells.
    cell->setDelegate(platform::WeakRef<ZoneTopicCellDelegate>(this));
    cell->setClassificationBtnClicked([weak](long row) {
        if (auto page = weak.lock()) page->openForum(row);
    });
    return cell;
}

std::optional<double> WyxCircleHomeViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    switch (path.section) {
        case kAdSection:
            return kAdHeight;
        case kIconSection:
            // The height follows the number of icons, as the whole block sits in this one row.
            return WyxCircleIconCell::heightForCount(
                circleDetail_ ? countOf(circleDetail_->popularizeList()) : 0);
        case kSubjectSection:
            return kSubjectHeight;
        case kTopSection:
            return kTopHeight;
        default: {
            auto topic = topicAt(path);
            // A path with no topic behind it gets height 0 instead of reaching the cooker.
            return topic ? ZoneCellCooker::heightForTopic(*topic, true) : 0;
        }
    }
}

// Three answers are possible: a plain gap above the ads, the full height for sections with a
// title, and kNoHeight for empty ones. The view method below picks its view by this result, so the
// two must stay in step.
std::optional<double> WyxCircleHomeViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long section) {
    const auto* detail = circleDetail_.get();
    switch (section) {
        case kAdSection:
            return detail && countOf(detail->adList()) > 0 ? kGap : kNoHeight;
        case kSubjectSection:
            return detail && detail->trainingSpecial() && countOf(detail->specialList()) > 0
                       ? kHeaderHeight
                       : kNoHeight;
        case kTopSection:
            return detail && countOf(detail->topTopicList()) > 0 ? kHeaderHeight : kNoHeight;
        case kTopicSection:
            return topics_.empty() ? kNoHeight : kHeaderHeight;
        default:
            return kNoHeight;
    }
}

std::optional<double> WyxCircleHomeViewController::tableView_heightForFooterInSection(
    platform::TableView&, long section) {
    const auto* detail = circleDetail_.get();
    if (!detail) return kNoHeight;
    std::size_t count = 0;
    switch (section) {
        case kAdSection:
            count = countOf(detail->adList());
            break;
        case kIconSection:
            count = countOf(detail->popularizeList());
            break;
        case kSubjectSection:
            count = countOf(detail->specialList());
            break;
        case kTopSection:
            count = countOf(detail->topTopicList());
            break;
        // Topics are the last section and leave the count at 0, so no gap follows them.
        default:
            break;
    }
    return count > 0 ? kGap : kNoHeight;
}

std::shared_ptr<platform::View> WyxCircleHomeViewController::tableView_viewForHeaderInSection(
    platform::TableView& table, long section) {
    // Comparing doubles for equality works here because the same constant comes back untouched. It
    // relies on kHeaderHeight differing from kGap and kNoHeight, or blank sections would receive a
    // titled header.
    if (tableView_heightForHeaderInSection(table, section).value_or(0) == kHeaderHeight)
        return sectionHeader(section);
    return std::make_shared<platform::View>();
}

std::shared_ptr<platform::View> WyxCircleHomeViewController::sectionHeader(long section) {
    auto header = WyxCircleSectionHeaderView::viewFromXIB();
    if (!header) return std::make_shared<platform::View>();
    // The blocks below live in a header that the page's table holds, so a strong reference to the
    // page would form a cycle and keep it from being destroyed.
    platform::WeakRef<WyxCircleHomeViewController> weak(this);
    const char* title = section == kSubjectSection ? kSubjectsTitle
                        : section == kTopSection   ? kTopTitle
                                                   : kTopicsTitle;
    if (auto label = header->titleLabel()) label->setText(title);
    if (section == kSubjectSection) {
        header->setShowMoreBtn(true);
        // The full list of subjects has its own tab, so "more" switches tabs instead of pushing a
        // page.
        header->moreBtnClickedBlock([weak] {
            auto page = weak.lock();
            if (!page) return;
            if (auto* screen = page->tabBarController())
                screen->setSelectedIndex(WyxCircleHomeTabBarController::kSubjectsTab);
        });
    } else if (section == kTopSection) {
        // "More" appears only when the cap really hides something: a list exactly as long as
        // kShownTopTopics shows no button.
        header->setShowMoreBtn(circleDetail_ && countOf(circleDetail_->topTopicList()) >
                                                    static_cast<std::size_t>(kShownTopTopics));
        header->moreBtnClickedBlock([weak] {
            if (auto page = weak.lock()) page->showMoreTopTopics();
        });
    } else {
        header->setShowMoreBtn(false);
    }
    return header;
}

std::shared_ptr<platform::View> WyxCircleHomeViewController::tableView_viewForFooterInSection(
    platform::TableView&, long) {
    return std::make_shared<platform::View>();
}

void WyxCircleHomeViewController::showMoreTopTopics() {
    pushViewController(platform::make<WyxCircleMoreTopTopicsController>(), true);
}

// Ad and icon rows do nothing here, since their cells report taps on single items through their
// own blocks.
void WyxCircleHomeViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    switch (path.section) {
        case kSubjectSection:
            return openSubject(path.row);
        case kTopSection:
            return openPinnedTopic(path);
        case kTopicSection:
            if (auto topic = topicAt(path)) openTopicDetail(topic, path, true);
            return;
        default:
            return;
    }
}

void WyxCircleHomeViewController::openSubject(long row) {
    if (!circleDetail_) return;
    auto subject = itemAt(circleDetail_->specialList(), row);
    if (!subject) return;
    gotoSubCircleWithCircleId(textOf(subject->trainId()), textOf(subject->title()),
                              textOf(subject->forumId()), "");
}

void WyxCircleHomeViewController::openPinnedTopic(platform::IndexPath path) {
    if (!circleDetail_) return;
    auto pinned = itemAt(circleDetail_->topTopicList(), path.row);
    if (!pinned) return;
    // The next page receives just the topic's id here, unlike a row of the topic list, which
    // passes its whole dictionary.
    const json topic = {{"topicId", pinned->topicId()}};
    // Great topics open a different page, which takes its data under other keys and gets no
    // listener.
    if (pinned->isGreat()) {
        pushViewController(
            KibPageRegistry::shared().pageWithClassName(
                kGreatDetailPage, {{"zoneTopic", topic}, {"indexPath", indexOf(path)}}),
            true);
        return;
    }
    KibPageLinks links;
    // The path sent along belongs to the pinned section. If the detail page reports an update with
    // it, topicAt finds no topic and the list stays untouched, so a pinned row number is not
    // mistaken for a topic row.
    links.listener = platform::sharedFrom(this);
    pushViewController(KibPageRegistry::shared().pageWithClassName(
                           kDetailPage, {{"topic", topic}, {"index", indexOf(path)}}, links),
                       true);
}

// With a listener, the detail page can report updates and deletion back to this page. Selecting a
// row passes one; opening the page to write a review does not.
void WyxCircleHomeViewController::openTopicDetail(const std::shared_ptr<ZoneTopic>& topic,
                                                  platform::IndexPath path, bool withListener) {
    KibPageLinks links;
    if (withListener) links.listener = platform::sharedFrom(this);
    links.model = topic;
    pushViewController(
        KibPageRegistry::shared().pageWithClassName(
            kDetailPage, {{"topic", topic->dictionary()}, {"index", indexOf(path)}}, links),
        true);
}

void WyxCircleHomeViewController::openForum(long row) {
    auto topic = topicAt(IndexPath::indexPathForRow(row, kTopicSection));
    if (!topic) return;
    const auto shown = shownCircle();
    const auto forumId = textOf(topic->forumId());
    // A topic from forum "7" on a page already showing forum "7" opens nothing, which avoids
    // stacking the same list on itself.
    if (forumId.empty() || forumId == shown.categoryId.value_or("")) return;
    gotoSubCircleWithCircleId(shown.circleId.value_or(""), textOf(topic->forumName()), forumId, "");
}

// The gate for index paths coming from cells, alerts and other pages. Checking the section matters
// as much as the row, since row 1 of the pinned section would otherwise pick the second topic.
std::shared_ptr<ZoneTopic> WyxCircleHomeViewController::topicAt(platform::IndexPath path) const {
    if (path.section != kTopicSection || path.row < 0 ||
        path.row >= static_cast<long>(topics_.size()))
        return nullptr;
    return topics_[static_cast<std::size_t>(path.row)];
}

// Scrolling: the pulling table follows, and the carousel rests while a finger moves the table.

void WyxCircleHomeViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    if (&scrollView == tableView_.get()) tableView_->tableViewDidScroll(scrollView);
}

// Stops the carousel's timer for the length of the drag. It starts again when the table comes to
// rest, in one of the two methods below.
void WyxCircleHomeViewController::scrollViewWillBeginDragging(platform::ScrollView& scrollView) {
    if (&scrollView != tableView_.get()) return;
    if (auto cell = adCell()) cell->invalidateTimer();
}

void WyxCircleHomeViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                           bool decelerate) {
    if (&scrollView != tableView_.get()) return;
    tableView_->tableViewDidEndDragging(scrollView);
    // If the table is still gliding, the restart is left to scrollViewDidEndDecelerating, so the
    // timer does not run while the content moves.
    if (!decelerate) restartAdTimerIfShown();
}

void WyxCircleHomeViewController::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    if (&scrollView == tableView_.get()) restartAdTimerIfShown();
}

void WyxCircleHomeViewController::restartAdTimerIfShown() {
    auto cell = adCell();
    if (!cell) return;
    // The remembered cell may have been scrolled out of sight or put aside for reuse, so the timer
    // starts only if the cell is among the visible ones.
    for (const auto& shown : tableView_->visibleCells())
        if (shown == cell) return cell->addTimer();
}

bool WyxCircleHomeViewController::respondsTo(PullingRefreshTableViewDelegate::Operation) const {
    return true;
}

void WyxCircleHomeViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    // Paging goes back to the start before requestTopics, which reads the current page to build
    // its request and to decide whether it is a first page.
    paging_.restart();
    requestCircleDetail();
    requestTopics();
}

void WyxCircleHomeViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // No detail is requested for a further page, so its flag is set by hand. Otherwise
    // shouldReloadView would wait for an answer that never comes.
    detailReqSuccess_ = true;
    requestTopics();
}

std::optional<double> WyxCircleHomeViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

// The topic rows.

bool WyxCircleHomeViewController::respondsTo(ZoneTopicCellDelegate::Operation) const {
    return true;
}

// The services name a topic by its creation time too: a topic without one sends nothing.
std::shared_ptr<ZoneTopic> WyxCircleHomeViewController::socialTopicAt(
    platform::IndexPath path) const {
    auto topic = topicAt(path);
    return topic && platform::Json::number(topic->createdTime()) ? topic : nullptr;
}

// The circle id goes along with the topic, and no redraw happens here; that is left to the row
// callback given to actions_ in the constructor.
void WyxCircleHomeViewController::topicCellPraiseTopicAtIndexPath(platform::IndexPath path) {
    if (auto topic = socialTopicAt(path)) actions_->togglePraise(topic, shownCircle().circleId);
}

void WyxCircleHomeViewController::topicCellCollectTopicAtIndexPah(platform::IndexPath path) {
    if (auto topic = socialTopicAt(path)) actions_->toggleCollect(topic, shownCircle().circleId);
}

void WyxCircleHomeViewController::topicCellCreateReviewAtIndexPath(platform::IndexPath path) {
    if (auto topic = topicAt(path)) openTopicDetail(topic, path, false);
}

void WyxCircleHomeViewController::topicCellClickedAttachmentAtIndex(long long index,
                                                                    platform::IndexPath path) {
    auto topic = topicAt(path);
    // A negative index is refused before the cast below, which would turn it into a very large
    // position.
    if (!topic || !topic->attachments() || index < 0) return;
    showAttachments(*topic->attachments(), static_cast<std::size_t>(index));
}

void WyxCircleHomeViewController::topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic || !topic->creator()) return;
    showCardWithUser(textOf(topic->creator()->userId()), navigationController());
}

void WyxCircleHomeViewController::topicCellDeleteButtonClickedAtIndexPath(
    platform::IndexPath path) {
    // The alert is answered later, so the path is kept in deletingRow_ until then.
    deletingRow_ = path;
    auto alert = std::make_shared<platform::AlertView>(
        kDeleteQuestion, "", platform::WeakRef<platform::AlertViewDelegate>(this), "取消",
        std::vector<std::string>{"删除"});
    alert->show();
}

void WyxCircleHomeViewController::alertView_clickedButtonAtIndex(platform::AlertView&, long index) {
    // Taking the path out and clearing it in one step means that cancelling also forgets it, and
    // no later answer can act on an old row. Index 1 is the delete button; cancel comes first at
    // 0.
    const auto row = std::exchange(deletingRow_, std::nullopt);
    if (index != 1 || !row) return;
    if (auto topic = topicAt(*row)) deleteTopic(topic);
}

void WyxCircleHomeViewController::deleteTopic(const std::shared_ptr<ZoneTopic>& topic) {
    // The row does not leave topics_ here. The removal callback given to actions_ in the
    // constructor takes it out and animates the table.
    actions_->deleteTopic(topic);
}

void WyxCircleHomeViewController::ZoneTopicDetailViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    auto replaced = topicAt(path);
    if (!topic || !replaced) return;
    // The object from the detail page takes the row's place but keeps the category the row had.
    topic->setTopicCategory(replaced->topicCategory());
    // The cast and the index are valid because topicAt has just accepted this path, so its row is
    // neither negative nor past the end.
    topics_[static_cast<std::size_t>(path.row)] = topic;
    tableView_->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
}

// The path is ignored and the topic itself decides, because a detail page opened from a pinned
// topic carries a path from another section.
void WyxCircleHomeViewController::ZoneTopicDetailViewControllerDeleteTopic(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath) {
    deleteTopic(topic);
}

void WyxCircleHomeViewController::ZoneGreatDetailViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    // Here the old row serves just as proof that the path is valid. A path from the pinned section
    // fails the test, and the report is dropped.
    if (!topic || !topicAt(path)) return;
    topics_[static_cast<std::size_t>(path.row)] = topic;
    tableView_->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
}
