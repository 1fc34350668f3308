/*
 * Shows current and past online classes as one list, loaded by two requests that run side by side.
 * Each answer is stored in its own list, and cookData then merges both into the rows, so the page
 * fills in as answers arrive, in either order. Each class is marked as current or past during the
 * merge, and a tap uses that mark to choose the page to open. A notification of a successful
 * submission closes what was presented and loads both lists again.
 */
#include "app/training/lists/WyxOnlineClassListController.h"

#include "app/framework/router/ZoneRoutedPages.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/KibClassArgument.h"
#include "app/training/lists/WyxClassListTable.h"
#include "app/training/lists/WyxOnlineClassListCell.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassList.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TemplateCellHeightCalculator.h"

// Defined here because the height calculator is complete only in this file, and the unique_ptr
// that holds it needs that.
WyxOnlineClassListController::WyxOnlineClassListController() = default;

WyxOnlineClassListController::~WyxOnlineClassListController() {
    // The observer's callback holds a bare pointer to this page, so it has to be removed before
    // the page is gone.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void WyxOnlineClassListController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    page_ = std::make_shared<KibPage>();
    page_->setCurrent_page(0);
    // One large page stands in for paging: this list never asks for a second one.
    page_->setPage_size(10000);
    // The table comes before the requests, since both their success and their failure use it.
    buildTable();
    requestOnlineClasses();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, "kOnlineClassSubmitSuccess", nullptr,
        [this](const platform::Notification&) { onlineClassReSignUpSuccess(); });
}

void WyxOnlineClassListController::buildTable() {
    tableView_ = makeClassListTable<WyxOnlineClassListCell>(*this);
    heights_ = std::make_unique<platform::TemplateCellHeightCalculator>(*tableView_);
    view()->addSubview(tableView_);
}

void WyxOnlineClassListController::requestOnlineClasses() {
    // A reload replaces the lists under way: their late answers would show an older list.
    for (auto* running : {&goingReq_, &historyReq_}) {
        if (*running) (*running)->cancel();
    }
    // Both marks are cleared before the new requests start, so a success from the previous load
    // does not count for this one.
    goingReqSuc_ = false;
    historyReqSuc_ = false;
    goingReq_ = requestClasses(false);
    historyReq_ = requestClasses(true);
}

// The flag travels with both callbacks, which is how an answer finds its own list whichever
// arrives first. The weak reference drops answers that come after the page is closed.
OrvHTTPEngine::Request WyxOnlineClassListController::requestClasses(bool isHistory) {
    platform::WeakRef<WyxOnlineClassListController> weakSelf(this);
    return KibHTTPEngine::sharedEngine()->online_revise_getOnlineClassListIsHistory(
        isHistory, page_,
        [weakSelf, isHistory](const std::shared_ptr<WyxRevClassList>& list) {
            if (auto self = weakSelf.lock()) self->didReceive(isHistory, list);
        },
        [weakSelf, isHistory](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->didFail(isHistory);
        });
}

// An answer without content counts as a success with no classes and empties that list. The classes
// are gathered in a local list first and replace the old ones in one step; the other request's
// list is not touched.
void WyxOnlineClassListController::didReceive(bool isHistory,
                                              const std::shared_ptr<WyxRevClassList>& list) {
    std::vector<std::shared_ptr<WyxRevClass>> classes;
    if (list && list->content()) {
        for (const auto& klass : *list->content()) {
            if (klass) classes.push_back(klass);
        }
    }
    (isHistory ? historyReqSuc_ : goingReqSuc_) = true;
    (isHistory ? historyClasses_ : goingClasses_) = std::move(classes);
    cookData();
}

// Only the mark changes: classes from an earlier load stay and are merged again when the other
// request succeeds, which also takes the error view away.
void WyxOnlineClassListController::didFail(bool isHistory) {
    (isHistory ? historyReqSuc_ : goingReqSuc_) = false;
    showNetworkErrorWithFrame(tableView_->frame());
}

// One successful answer is enough to show rows; the second runs this again with both lists.
// Current classes come first: with 2 current and 3 past ones, rows 0 and 1 are current and rows 2
// to 4 are past.
void WyxOnlineClassListController::cookData() {
    if (!goingReqSuc_ && !historyReqSuc_) return;
    for (const auto& klass : goingClasses_) klass->setIsGoing(true);
    for (const auto& klass : historyClasses_) klass->setIsGoing(false);
    hideNetworkErrorView();
    onlineClasses_ = goingClasses_;
    onlineClasses_.insert(onlineClasses_.end(), historyClasses_.begin(), historyClasses_.end());
    // The table follows its rows also when they are gone.
    tableView_->reloadData();
    // The first answer may be empty and bring up the empty view; if the second brings classes, the
    // last line here removes it.
    if (onlineClasses_.empty()) return showEmptyViewWithFrame(tableView_->frame(), kEmpty);
    tableView_->setContentOffset({0, 0}, true);
    hideEmptyView();
}

long WyxOnlineClassListController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(onlineClasses_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxOnlineClassListController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxOnlineClassListCell>(
        table.dequeueReusableCellWithIdentifier(WyxOnlineClassListCell::kIdentifier, path));
    if (cell) cell->setOnlineClass(onlineClasses_.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> WyxOnlineClassListController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto& klass = onlineClasses_.at(static_cast<std::size_t>(path.row));
    // The measuring cell is filled just like a shown one, because the time line's text, or its
    // absence, changes the height.
    return heights_->heightForCellWithIdentifier_cacheByRow(
        WyxOnlineClassListCell::kIdentifier, path.row, [&klass](platform::TableViewCell& cell) {
            if (auto* row = dynamic_cast<WyxOnlineClassListCell*>(&cell))
                row->setOnlineClass(klass);
        });
}

void WyxOnlineClassListController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto klass = onlineClasses_.at(static_cast<std::size_t>(path.row));
    // Relies on the mark that cookData set: a class that is not current is treated as past.
    gotoOnlineTrainClass(klass, !klass->isGoing());
}

void WyxOnlineClassListController::gotoOnlineTrainClass(const std::shared_ptr<WyxRevClass>& klass,
                                                        bool isHistory) {
    if (!klass) return;
    const auto argument = KibClassArgument::ofOnline(*klass);
    std::shared_ptr<platform::ViewController> shown;
    // Only a past class whose progress is below kFinished opens its details with the sign-up
    // button, inside a navigation controller of its own. A current class, or a past one that
    // reached kFinished, opens the tabbed pages.
    if (isHistory && klass->progress() < kFinished) {
        auto details = ZoneRoutedPages::page("WyxClassDetailHomeController",
                                             {{"showSignupBtn", true}, {"onlineClass", argument}});
        shown = platform::make<WyxOnlineRevNavigationController>(details);
    } else {
        shown =
            ZoneRoutedPages::page("WyxClassDetailTabBarController", {{"onlineClass", argument}});
    }
    platform::WeakRef<WyxOnlineClassListController> weakSelf(this);
    // The callback owns the new page until it is presented but holds this one weakly: if the list
    // is closed during the delay, nothing is presented and the new page is released.
    platform::RunLoop::main().postAfter(kPresentDelay, [weakSelf, shown] {
        if (auto self = weakSelf.lock()) self->presentViewController(shown, true, nullptr);
    });
}

void WyxOnlineClassListController::onlineClassReSignUpSuccess() {
    // Only what this page presented closes (a page presents from its container); the list
    // itself stays.
    platform::ViewController* presenter = this;
    while (presenter->parentViewController()) presenter = presenter->parentViewController();
    // The check is needed because UIKit passes a dismissal on to the presenter when the controller
    // has presented nothing itself, which could close the screen holding this list.
    if (presenter->presentedViewController())
        presenter->dismissViewControllerAnimated(true, nullptr);
    // Loads both lists again, as the submission may have moved a class from past to current.
    requestOnlineClasses();
}
