/*
 * Shows an account's stored articles as a conversation that grows upwards, with an optional menu
 * bar below. setSubscription starts both paths: getArticles reads a page from the local store and
 * showPage puts it on top of the rows, while the menu request ends in configureView, which builds
 * the bar and makes room for it. A pull of the top header raises the page number and runs
 * getArticles again. The table callbacks all read subscriptions_, in which a made-up welcome
 * record marks the oldest end. page_ and tableView_ come from initData and initView and must exist
 * before an account is set.
 */
#include "app/message/pages/WyxSubscribeContentViewController.h"

#include <algorithm>

#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/WyxSubscribeArticleCell.h"
#include "app/message/cells/WyxSubscribeWelcomeCell.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/views/WyxSubscribeMenuView.h"
#include "app/message/views/WyxTopLoadMoreHeader.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

// Every content page's failed menu requests count here for the whole run.
int menuRetries = 0;

// A value without text becomes an empty string, which the callers can test or pass on without
// handling an optional.
std::string subscribeContentPageText(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

WyxSubscribeContentViewController::MenuAction WyxSubscribeContentViewController::actionFor(
    const WyxSubscriptionMenu& menu) {
    if (menu.contentType() == 1) {
        return subscribeContentPageText(menu.articleId()).empty() ? MenuAction::None
                                                                  : MenuAction::Article;
    }
    if (menu.contentType() != 2) return MenuAction::None;
    const auto url = subscribeContentPageText(menu.url());
    if (url.starts_with("kib://")) return MenuAction::AppLink;
    if (url.starts_with("http") || url.starts_with("www")) return MenuAction::WebPage;
    return MenuAction::None;
}

// Counts the retries already spent, from 0 up to kMostMenuRetries, not the ones that remain.
int WyxSubscribeContentViewController::menuRetriesUsed() {
    return menuRetries;
}

void WyxSubscribeContentViewController::resetMenuRetries() {
    menuRetries = 0;
}

void WyxSubscribeContentViewController::initNav() {
    setLeftBarButtonBack();
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withImage(
        platform::Image::imageNamed("Subcirbe_person"), platform::BarButtonItemStyle::Plain, this,
        &WyxSubscribeContentViewController::rightButtonClicked));
}

// Page 0 is what the first getArticles reads; the header's block raises the number before it reads
// again.
void WyxSubscribeContentViewController::initData() {
    subscriptions_.clear();
    page_ = std::make_shared<KibPage>();
    page_->setPage_size(kPageSize);
    page_->setCurrent_page(0);
}

void WyxSubscribeContentViewController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Plain, this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setEstimatedRowHeight(kEstimatedRowHeight);
    // The names registered here must be the ones tableView_cellForRowAtIndexPath dequeues with, or
    // no cell of that type is found.
    UITableView_Category::registerNib(*tableView_, WyxSubscribeArticleCell::kClassName);
    UITableView_Category::registerNib(*tableView_, WyxSubscribeWelcomeCell::kClassName);
    // The page owns the table, which holds the header and its block, so a strong reference here
    // would keep the page alive for good.
    platform::WeakRef<WyxSubscribeContentViewController> weakSelf(this);
    tableView_->setMj_header(WyxTopLoadMoreHeader::headerWithRefreshingBlock([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        // The number goes up before the read: the first pull turns 0 into 1 and so fetches the
        // second page. A page value that is not a number counts as 0.
        const auto current = platform::Json::number(self->page_->current_page()).value_or(0);
        self->page_->setCurrent_page(static_cast<long long>(current) + 1);
        self->getArticles();
    }));
    view()->addSubview(tableView_);
}

// Null when the table has no header or one of another type, so the callers test the result.
std::shared_ptr<WyxTopLoadMoreHeader> WyxSubscribeContentViewController::topHeader() const {
    return std::dynamic_pointer_cast<WyxTopLoadMoreHeader>(tableView_->mj_header());
}

void WyxSubscribeContentViewController::viewWillDisappear(bool animated) {
    WyxTemplateViewController::viewWillDisappear(animated);
    // The bar is null until configureView has built it, which an account without menus never
    // reaches.
    if (menuView_) menuView_->hideCurrentSubmenu();
}

// A null account is stored and nothing else happens. The title is set before the rows are read,
// and neither the rows nor the page number are reset here; that is the work of clearRows.
void WyxSubscribeContentViewController::setSubscription(
    std::shared_ptr<WyxSubscription> subscription) {
    subscription_ = std::move(subscription);
    if (!subscription_) return;
    navigationItem().setTitle(subscribeContentPageText(subscription_->subscribeName()));
    getArticles();
    // Deriving pages turn the menu off by overriding asksForMenu, in which case the table keeps
    // its full height.
    if (asksForMenu()) requestSubscriptionMenu();
}

void WyxSubscribeContentViewController::clearRows() {
    subscriptions_.clear();
    page_->setCurrent_page(0);
    // showPage may have left the header in its no-more-data state, which belongs to the former
    // account's history, so it goes back to idle.
    if (auto header = topHeader()) header->setState(platform::RefreshState::Idle);
    if (tableView_) tableView_->reloadData();
}

// The read is local and its result is shown before this returns. With a page size of 3, a full
// page means older articles may remain and 2 rows mean the end. An account with exactly 3 articles
// gets its welcome row on the first pull, when the next page comes back empty. Without a database
// or a result the page is also empty and is taken as the end.
void WyxSubscribeContentViewController::getArticles() {
    if (!subscription_) return;
    Subscriptions older;
    if (auto db = KibMessageDatabase::sharedDatabase()) {
        const auto rows = db->subscribe_getAllSubscriptionMsgsWithSubscribeId(
            subscribeContentPageText(subscription_->subscribeId()), *page_);
        for (const auto& row : rows.value_or(KibMessageDatabase::Messages{})) {
            if (row) older.push_back(WyxSubscription::initWithMessageCustom(*row));
        }
    }
    showPage(older, static_cast<long>(older.size()) < kPageSize);
}

// Inserting one by one at the front turns the store's order around: with D shown and C, B, A
// handed in, the rows become A, B, C, D. The welcome row has to go in after them so that it ends
// up first.
void WyxSubscribeContentViewController::showPage(const Subscriptions& older, bool oldestReached) {
    // The store gives the newest first: each goes on top of what is shown.
    for (const auto& article : older) subscriptions_.insert(subscriptions_.begin(), article);
    if (oldestReached) {
        // No stored message stands behind this record. It carries the account's id and name
        // because the welcome cell and the history page it opens work from the record alone.
        auto welcome = std::make_shared<WyxSubscription>();
        welcome->setWelcome(true);
        welcome->setSubscribeId(subscription_->subscribeId());
        welcome->setSubscribeName(subscription_->subscribeName());
        subscriptions_.insert(subscriptions_.begin(), welcome);
    }
    // The height is taken on both sides of the reload so that the difference is the height of the
    // new rows. Growing from 900 to 1980 gives 1080, and scrolling there less the header's height
    // keeps the old top row in place.
    const double before = tableView_->contentSize().height;
    tableView_->reloadData();
    const double after = tableView_->contentSize().height;
    // No content before means this is the first page, which opens at the newest article. The test
    // for rows keeps the index from becoming -1.
    if (before == 0) {
        if (!subscriptions_.empty()) {
            tableView_->scrollToRowAtIndexPath({0, static_cast<long>(subscriptions_.size()) - 1},
                                               platform::TableViewScrollPosition::Bottom, false);
        }
    } else {
        // The rows that were in view stay where they were, just below the header.
        tableView_->setContentOffset(
            {0, std::max(after - before, 0.0) - platform::RefreshHeader::kHeight}, false);
    }
    // This runs for the first page too, so a history of fewer than three articles is marked as
    // finished before any pull.
    auto header = topHeader();
    if (!header) return;
    if (oldestReached) {
        header->endRefreshingWithNoMoreData();
    } else {
        header->endRefreshing();
    }
}

// A failure asks again at once until the shared count reaches its limit. If nothing was spent
// before, a page that keeps failing sends five requests: the first and four retries. A page opened
// after that sends one. A success does not give retries back.
void WyxSubscribeContentViewController::requestSubscriptionMenu() {
    if (!subscription_) return;
    platform::WeakRef<WyxSubscribeContentViewController> weakSelf(this);
    pageRequests().keep(
        KibHTTPEngine::sharedEngine()->subscribe_requestSubscriptionMenuWithSubscribeId(
            platform::Json::text(subscription_->subscribeId()),
            [weakSelf](const KibHTTPEngine::SubscriptionMenus& menus) {
                auto self = weakSelf.lock();
                if (!self) return;
                // configureView reads menus_, so the answer must be stored before the call.
                self->menus_ = menus;
                self->configureView();
            },
            [weakSelf](const OrvRequestError&) {
                auto self = weakSelf.lock();
                if (!self || menuRetries >= kMostMenuRetries) return;
                ++menuRetries;
                self->requestSubscriptionMenu();
            }));
}

// Builds the bar at most once: an existing one ends the call, so a second answer cannot stack
// another on top.
void WyxSubscribeContentViewController::configureView() {
    if (menus_.empty() || menuView_) return;
    menuView_ = WyxSubscribeMenuView::initWithMenus(menus_, view(), kMenuHeight);
    // Weak because the page owns the menu view and the menu view holds this callback.
    platform::WeakRef<WyxSubscribeContentViewController> weakSelf(this);
    menuView_->setBtnClicked([weakSelf](const std::shared_ptr<WyxSubscriptionMenu>& menu) {
        if (auto self = weakSelf.lock()) self->menuClicked(menu);
    });
    // The table gives up the bar's height so that its last row is not covered: with a view 700
    // high and the table at 0, it becomes 650 high.
    auto frame = tableView_->frame();
    frame.size.height = view()->bounds().height() - kMenuHeight - frame.origin.y;
    tableView_->setFrame(frame);
}

// The tap is reported before the action is chosen, so items that open nothing are reported as
// well. Both answers are ignored, and the page opens without waiting for them.
void WyxSubscribeContentViewController::menuClicked(
    const std::shared_ptr<WyxSubscriptionMenu>& menu) {
    if (!menu || !subscription_) return;
    KibHTTPEngine::sharedEngine()->subscribe_requestRecordClickeWithSubscribeId(
        platform::Json::text(subscription_->subscribeId()),
        platform::Json::text(subscription_->subscribeName()), platform::Json::text(menu->menuId()),
        static_cast<unsigned long>(std::max<long long>(menu->contentType(), 0)),
        [](const KibHTTPEngine::Payload&) {}, [](const OrvRequestError&) {});
    auto& registry = KibPageRegistry::shared();
    switch (actionFor(*menu)) {
        case MenuAction::Article:
            pushHidingBar(registry.pageWithClassName(
                "WyxSubscribeDetailViewController",
                {{"articleId", subscribeContentPageText(menu->articleId())}}));
            return;
        case MenuAction::AppLink: {
            // handleJumpWith takes an operation, so the address is wrapped in a link and the link
            // in an operation.
            auto link = std::make_shared<ZoneLink>();
            link->setLinkUrl(subscribeContentPageText(menu->url()));
            auto operation = std::make_shared<ZoneOperation>();
            operation->setLink(link);
            handleJumpWith(operation);
            return;
        }
        case MenuAction::WebPage:
            // Pushed directly and not through pushHidingBar, so the bottom bar setting of the new
            // page is left as it is.
            if (auto* navigation = navigationController()) {
                navigation->pushViewController(
                    registry.pageWithClassName(
                        "ZoneHomePageImgViewController",
                        {{"urlString", subscribeContentPageText(menu->url())}}),
                    true);
            }
            return;
        case MenuAction::None:
            return;
    }
}

void WyxSubscribeContentViewController::rightButtonClicked() {
    if (!subscription_) return;
    pushHidingBar(KibPageRegistry::shared().pageWithClassName(
        "WyxSubscribeInfoViewController",
        {{"subscribeId", subscribeContentPageText(subscription_->subscribeId())}}));
}

// Does nothing without a navigation controller or when the registry gave no page. The flag has to
// be set before the push, because the push is when it is read.
void WyxSubscribeContentViewController::pushHidingBar(
    const std::shared_ptr<platform::ViewController>& page) {
    auto* navigation = navigationController();
    if (!navigation || !page) return;
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

long WyxSubscribeContentViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                        long) {
    return static_cast<long>(subscriptions_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxSubscribeContentViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    // at() throws for a row outside the list, so subscriptions_ and the table must be kept in step
    // by a reload after a change.
    const auto& record = subscriptions_.at(static_cast<std::size_t>(path.row));
    if (record->welcome()) {
        auto cell = std::dynamic_pointer_cast<WyxSubscribeWelcomeCell>(
            table.dequeueReusableCellWithIdentifier(WyxSubscribeWelcomeCell::kClassName));
        if (!cell) return cell;
        cell->setSubscription(record);
        platform::WeakRef<WyxSubscribeContentViewController> weakSelf(this);
        // The lambda holds its own shared_ptr to the record, so the button still works after the
        // list has been cleared or shifted. The page is held weakly because its table holds the
        // cell.
        cell->setHistory([weakSelf, record] {
            if (auto self = weakSelf.lock()) {
                self->pushHidingBar(KibPageRegistry::shared().pageWithClassName(
                    "WyxSubscribeHistoryViewController",
                    {{"subscription", KibMessageReading::wireFormOf(*record)}}));
            }
        });
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<WyxSubscribeArticleCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeArticleCell::kClassName));
    if (cell) cell->setSubscription(record);
    return cell;
}

// Has to split the rows in the same way as the cell callback, or a cell gets the height of the
// other kind. The article height depends on the table's width.
std::optional<double> WyxSubscribeContentViewController::tableView_heightForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    const auto& record = subscriptions_.at(static_cast<std::size_t>(path.row));
    if (record->welcome()) return WyxSubscribeWelcomeCell::kHeight;
    return WyxSubscribeArticleCell::heightFor(*record, table.bounds().width(), false);
}

void WyxSubscribeContentViewController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // Deselected first, so the row is not left highlighted when the reader comes back, and the
    // welcome row loses its highlight too.
    table.deselectRowAtIndexPath(path, true);
    const auto& record = subscriptions_.at(static_cast<std::size_t>(path.row));
    // The welcome record has no article; its cell offers the history through its own callback.
    if (record->welcome()) return;
    openArticle(subscribeContentPageText(record->articleId()), path);
}

void WyxSubscribeContentViewController::openArticle(const std::string& articleId,
                                                    platform::IndexPath) {
    pushHidingBar(KibPageRegistry::shared().pageWithClassName("WyxSubscribeDetailViewController",
                                                              {{"articleId", articleId}}));
}

// An open submenu belongs to a tap on the bar and is closed once the reader turns to the list.
void WyxSubscribeContentViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    if (menuView_) menuView_->hideCurrentSubmenu();
}
