/*
 * Loads the trainees of one period into adminUserInfos_ and serves them to the table by row
 * number. Appearing and pulling both go through loadUsers, which replaces the whole list and then
 * reloads the table, so rows and list stay in step. Subclasses supply the filter, the empty text,
 * the bottom inset and the cell style. The class, sign info and period are read at each load and
 * must be set before the page first appears.
 */
#include "app/enrolment/attendance/WyxClassSubstituteListController.h"

#include "app/enrolment/attendance/WyxAdminPersonSignStatusController.h"
#include "app/enrolment/attendance/WyxSignPaging.h"
#include "app/enrolment/model/WyxAdminSignInfo.h"
#include "app/enrolment/model/WyxAdminUserInfos.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/utility/Utility.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

void WyxClassSubstituteListController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    // The table takes the whole page at first; the subclass's bottom inset is applied only by
    // fitToBounds.
    tableView_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect{0, 0, bounds.size.width, bounds.size.height},
        platform::TableViewStyle::Plain, PullingRefreshTableView::kTypeRefresh,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    tableView_->setBackgroundColor(platform::Color::whiteColor());
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

void WyxClassSubstituteListController::fitToBounds() {
    const auto bounds = view()->bounds();
    tableView_->setFrame({0, 0, bounds.size.width, bounds.size.height - tableBottomInset()});
}

void WyxClassSubstituteListController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    loadUsers();
}

nlohmann::json WyxClassSubstituteListController::date() const {
    // Without sign info the request gets a JSON null as its date.
    return signInfo_ ? signInfo_->date() : nlohmann::json();
}

unsigned WyxClassSubstituteListController::dayTime() const {
    // The period is kept as its display text and turned into the number the request takes at each
    // load.
    return static_cast<unsigned>(Utility::convertStringToDayTime(dayTimeKey_));
}

void WyxClassSubstituteListController::loadUsers() {
    platform::WeakRef<WyxClassSubstituteListController> weakSelf(this);
    userInfosReq_ = KibHTTPEngine::sharedEngine()->revise_adminGetTrainUserInfoWithClassId(
        classId_, WyxSignPaging::firstPage(10000), date(), dayTime(), statusFilter(),
        [weakSelf](const std::shared_ptr<WyxAdminUserInfos>& infos) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A missing answer and an answer without items both count as an empty list.
            const auto items = infos ? infos->items().value_or(decltype(self->adminUserInfos_){})
                                     : decltype(self->adminUserInfos_){};
            self->showEmptyViewWhen(items.empty(), self->view()->bounds(), self->emptyText());
            self->adminUserInfos_.clear();
            for (const auto& item : items) {
                // Null entries are dropped here, so the table callbacks and the subclasses can use
                // each entry without a check.
                if (item) self->adminUserInfos_.push_back(item);
            }
            self->tableView_->reloadData();
            // Ends the pull; the failure branch does the same, or the table would go on showing
            // that it is loading.
            self->tableView_->tableViewDidFinishedLoading();
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The rows of an earlier load stay on screen after a failure; only the message is
            // shown.
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            self->tableView_->tableViewDidFinishedLoading();
        });
}

void WyxClassSubstituteListController::pullingTableViewDidStartRefreshing(
    PullingRefreshTableView&) {
    loadUsers();
}

void WyxClassSubstituteListController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The page is the table's delegate, so scroll events arrive here and are handed on to the
    // table, which needs them to follow the pull.
    tableView_->tableViewDidScroll(scrollView);
}

void WyxClassSubstituteListController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                                bool) {
    // Letting go is what can start a refresh, which comes back as
    // pullingTableViewDidStartRefreshing.
    tableView_->tableViewDidEndDragging(scrollView);
}

long WyxClassSubstituteListController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(adminUserInfos_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxClassSubstituteListController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxAdminNotSignUserCell>(
        table.dequeueReusableCellWithIdentifier(WyxAdminNotSignUserCell::kIdentifier));
    // A new cell is made when none is free for reuse or the free one is of another type.
    if (!cell) cell = std::make_shared<WyxAdminNotSignUserCell>();
    // The index path is renewed on each fill, because a reused cell still carries its old row and
    // the mark callback finds the trainee by it.
    cell->setIndexPath(path);
    cell->setUserInfo(adminUserInfos_.at(static_cast<std::size_t>(path.row)));
    styleCell(*cell);
    return cell;
}

std::optional<double> WyxClassSubstituteListController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return 60;
}

void WyxClassSubstituteListController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                         platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto page = platform::make<WyxAdminPersonSignStatusController>();
    page->setClassId(classId_);
    page->setUserInfo(adminUserInfos_.at(static_cast<std::size_t>(path.row)));
    // Outside a navigation controller the tap only clears the selection.
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
