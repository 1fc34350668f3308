/*
 * Fetches the user's subscribed accounts, shows them in a table and opens the one tapped, or turns
 * a scanned QR code into an account's information page. All data comes in through
 * requestSubcriptions, which the first load, pull-to-refresh and the unread-change notification
 * share; subscriptionsArrived then replaces the rows. Both answer handlers use tableView_ without
 * a check, so initView must have run before an answer arrives. Opening a row pushes the content
 * page first and marks the account read afterwards.
 */
#include "app/message/pages/WyxSubscribeListViewController.h"

#include "app/enrolment/SignupScanViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/KibQRText.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/WyxSubscribeListCell.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/pages/WyxSubscribeInfoViewController.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"

// Splits the text and decides by its parts. The first word is tested before the number of parts,
// so a circle or community code counts as CommunityCode even when it has three parts. Parts {"a",
// "42", "b"}, with "a" neither of those words, give InformationPage for account "42"; two or four
// such parts give BadCode, as does a text that yields none.
WyxSubscribeListViewController::ScanResult WyxSubscribeListViewController::outcomeOfScan(
    const std::string& text) {
    const auto parts = KibQRText::components(text, KibQRText::kSeparator);
    if (!parts.empty() &&
        (parts.front() == KibQRText::kCircleWord || parts.front() == KibQRText::kCommunityWord)) {
        return {ScanOutcome::CommunityCode, ""};
    }
    if (parts.size() == 3) return {ScanOutcome::InformationPage, parts[1]};
    return {ScanOutcome::BadCode, ""};
}

void WyxSubscribeListViewController::initNav() {
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withImage(
        platform::Image::imageNamed("Subcribe_Plus"), platform::BarButtonItemStyle::Plain, this,
        &WyxSubscribeListViewController::scanButtonTapped));
}

void WyxSubscribeListViewController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Plain, this);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    UITableView_Category::registerNib(*tableView_, WyxSubscribeListCell::kClassName);
    // The page owns the table, the table its header, and the header this block. A strong capture
    // of the page would close that ring and keep the page alive for good.
    platform::WeakRef<WyxSubscribeListViewController> weakSelf(this);
    tableView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingBlock([weakSelf] {
        if (auto self = weakSelf.lock()) self->requestSubcriptions();
    }));
    view()->addSubview(tableView_);
}

void WyxSubscribeListViewController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    requestSubcriptions();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, std::string(KibMessageDatabase::kUnreadMessageChangedNotification), nullptr,
        [this](const platform::Notification&) { requestSubcriptions(); });
}

void WyxSubscribeListViewController::viewDidDisappear(bool animated) {
    WyxTemplateViewController::viewDidDisappear(animated);
    // The lock fails once the request has been released, and then there is nothing to cancel. This
    // also runs when another page covers the list, so a fetch still under way stops there too.
    if (auto running = request_.lock()) running->cancel();
}

void WyxSubscribeListViewController::requestSubcriptions() {
    platform::WeakRef<WyxSubscribeListViewController> weakSelf(this);
    // Only a weak reference to the request is kept, for cancelling. Both handlers lock the page
    // first, so an answer that comes after the page is gone is dropped without touching the table.
    request_ = KibHTTPEngine::sharedEngine()->subscribe_requestSubscriptionListWithCompletionBlock(
        [weakSelf](const KibHTTPEngine::Subscriptions& list) {
            if (auto self = weakSelf.lock()) self->subscriptionsArrived(list);
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A failure leaves the rows already shown in place and only stops the refresh header.
            // An error without a message shows an empty text.
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            self->endRefreshing();
        });
}

void WyxSubscribeListViewController::subscriptionsArrived(
    const std::vector<std::shared_ptr<WyxSubscription>>& list) {
    // The new list replaces the old one as a whole. Null entries are left out here because row
    // selection dereferences its entry without a check.
    subscriptions_.clear();
    for (const auto& subscription : list) {
        if (subscription) subscriptions_.push_back(subscription);
    }
    // The reload comes first so that rows of an earlier answer disappear from under the empty
    // view. This branch ends the refreshing itself, as it returns before getUnreadNums, which does
    // so for a filled list.
    if (subscriptions_.empty()) {
        tableView_->reloadData();
        showEmptyView();
        endRefreshing();
        return;
    }
    // An earlier empty answer may have left the empty view on the page.
    removeEmptyView();
    tableView_->reloadData();
    getUnreadNums();
}

void WyxSubscribeListViewController::getUnreadNums() {
    // The badges show the server's counts; the list only ends its refreshing here.
    endRefreshing();
}

void WyxSubscribeListViewController::endRefreshing() {
    if (const auto& header = tableView_->mj_header()) header->endRefreshing();
}

void WyxSubscribeListViewController::updateUnreadSubscriptionToReaded(
    const WyxSubscription& subscription) {
    // Uses the count the server sent with the list entry, not the store's, and skips the work when
    // that is zero.
    if (subscription.unreadNum() == 0) return;
    KibMessageReading::readSubscription(KibMessageReading::textOf(subscription.subscribeId()));
}

void WyxSubscribeListViewController::didsignupButtonClicked(
    const std::shared_ptr<platform::Object>&) {
    // The page makes itself the scanner's delegate, so the scanned text comes back through
    // signupScanVC. The sender is not used, which is why the bar button can pass null.
    auto scan = platform::make<SignupScanViewController>();
    scan->setTitle(kScanTitle);
    scan->setDelegate(this);
    scan->setOriginController(this);
    scan->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(scan, true);
}

void WyxSubscribeListViewController::signupScanVC(SignupScanViewController& scanVC,
                                                  const std::string& result) {
    // Only a bad code starts the search again, so the user can try another one straight away. A
    // community code shows its text and leaves the scanner as it is.
    const auto scanned = outcomeOfScan(result);
    switch (scanned.outcome) {
        case ScanOutcome::CommunityCode:
            platform::StatusOverlay::showErrorWithStatus(kCommunityCodeText);
            return;
        case ScanOutcome::InformationPage: {
            auto info = platform::make<WyxSubscribeInfoViewController>();
            // The id is set before the push, so the page already has it when its view loads.
            info->setSubscribeId(scanned.subscribeId);
            if (auto* navigation = navigationController())
                navigation->pushViewController(info, true);
            return;
        }
        case ScanOutcome::BadCode:
            platform::StatusOverlay::showErrorWithStatus(kBadCodeText);
            scanVC.startSearch();
            return;
    }
}

long WyxSubscribeListViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(subscriptions_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxSubscribeListViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxSubscribeListCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeListCell::kClassName));
    // A negative row turns into a huge unsigned number and fails the bounds check below, so one
    // comparison covers both ends. The cell is null when the dequeued one has another type.
    const auto row = static_cast<std::size_t>(path.row);
    if (cell && row < subscriptions_.size()) cell->setSubscription(subscriptions_[row]);
    return cell;
}

std::optional<double> WyxSubscribeListViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxSubscribeListViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                       platform::IndexPath path) {
    // Comes before the checks so that the highlight clears even when nothing is opened.
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    auto* navigation = navigationController();
    if (row >= subscriptions_.size() || !navigation) return;
    // A copy of the pointer, so the entry outlives a replacement of subscriptions_ while the page
    // is being pushed; it is needed again after the push.
    const auto subscription = subscriptions_[row];
    navigation->pushViewController(
        KibPageRegistry::shared().pageWithClassName(
            "WyxSubscribeContentViewController",
            {{"subscription", KibMessageReading::wireFormOf(*subscription)}}),
        true);
    // Reached only when a page was pushed: without a navigation controller the early return leaves
    // the account unread.
    updateUnreadSubscriptionToReaded(*subscription);
}
