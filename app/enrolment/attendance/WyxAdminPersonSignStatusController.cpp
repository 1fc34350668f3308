/*
 * Loads a trainee's days in a class into signUps_ and shows a section per day with a row per
 * period. A toggle in a row writes its status into the day's record through mark, and the confirm
 * button turns the records into one batch, asks the user and sends it. After a successful send the
 * days are loaded again, so the loaded state replaces the local marks. The class id and the user
 * info have to be set before the first load, which starts 0.1 s after viewDidLoad.
 */
#include "app/enrolment/attendance/WyxAdminPersonSignStatusController.h"

#include <algorithm>

#include "app/enrolment/attendance/WyxAdminPersonSignCell.h"
#include "app/enrolment/attendance/WyxSignBatch.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/attendance/WyxSignPaging.h"
#include "app/enrolment/model/WyxAdminUserInfo.h"
#include "app/enrolment/model/WyxStuSignUps.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

using json = nlohmann::json;

// Maps the period numbers used by mark and by the batch's "time" to the record's fields. Any
// number above 1 ends in the last field, so callers have to stay within 0 to 2.
const json& periodStatus(const WyxStuSignUp& day, unsigned period) {
    switch (period) {
        case 0:
            return day.amSignStatus();
        case 1:
            return day.pmSignStatus();
        default:
            return day.anSignStatus();
    }
}

}  // namespace

void WyxAdminPersonSignStatusController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    const auto bounds = view()->bounds();
    tableView_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect{0, 0, bounds.size.width, bounds.size.height},
        platform::TableViewStyle::Grouped, PullingRefreshTableView::kTypeRefresh,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    tableView_->setTableHeaderView(
        std::make_shared<platform::View>(platform::Rect{0, 0, WyxSignLook::screenWidth(), 0.1}));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
    // The delayed call holds the page weakly, so a page closed within the 0.1 s is neither kept
    // alive nor loaded. The table already exists by then, which the load callbacks rely on.
    platform::WeakRef<WyxAdminPersonSignStatusController> weakSelf(this);
    platform::RunLoop::main().postAfter(0.1, [weakSelf] {
        if (auto self = weakSelf.lock()) self->loadData();
    });
}

// The title follows the user at once, but the days do not: the user id is read when loadData runs.
void WyxAdminPersonSignStatusController::setUserInfo(std::shared_ptr<WyxAdminUserInfo> info) {
    userInfo_ = std::move(info);
    navigationItem().setTitle(userInfo_ ? platform::Json::text(userInfo_->userName()).value_or("")
                                        : "");
}

std::string WyxAdminPersonSignStatusController::userId() const {
    return userInfo_ ? platform::Json::text(userInfo_->userId()).value_or("") : "";
}

// One request asks for the first page with a size of 10000, and no further page is fetched. Both
// outcomes tell the table that loading has finished, which ends a pull to refresh. A missing list
// counts as empty, while an error leaves the days shown so far in place.
void WyxAdminPersonSignStatusController::loadData() {
    platform::WeakRef<WyxAdminPersonSignStatusController> weakSelf(this);
    personSignUpsReq_ = KibHTTPEngine::sharedEngine()->revise_adminPersonalSignStatusWithClassId(
        classId_, userId(), WyxSignPaging::firstPage(10000),
        [weakSelf](const std::shared_ptr<WyxStuSignUps>& days) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->loaded(days ? days->items().value_or(decltype(self->signUps_){})
                              : decltype(self->signUps_){});
            self->tableView_->tableViewDidFinishedLoading();
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            self->tableView_->tableViewDidFinishedLoading();
        });
}

// Replaces the days instead of adding to them, since each load starts again at the first page.
// Null entries are dropped because the code below dereferences the records without a test. The
// confirm button comes last, as it depends on the new signUps_.
void WyxAdminPersonSignStatusController::loaded(
    const std::vector<std::shared_ptr<WyxStuSignUp>>& items) {
    showEmptyViewWhen(items.empty(), view()->bounds(), kEmpty);
    signUps_.clear();
    for (const auto& day : items) {
        if (day) signUps_.push_back(day);
    }
    tableView_->reloadData();
    layoutConfirm();
}

// Shows the confirm button if at least one period has status 0. This runs after a load and not
// after a mark, so marking the last open period does not take away the button needed to send it.
void WyxAdminPersonSignStatusController::layoutConfirm() {
    bool unsigned_ = false;
    for (const auto& day : signUps_) {
        for (const auto& value : day->getValues()) unsigned_ = unsigned_ || value == 0;
    }
    // The list ends where the confirm button begins, at the bottom of the page as it is laid
    // out now.
    const auto bounds = view()->bounds();
    const double width = bounds.size.width;
    const double height = bounds.size.height;
    if (!unsigned_) {
        if (certainBtn_) certainBtn_->removeFromSuperview();
        tableView_->setFrame({0, 0, width, height});
        return;
    }
    // With a page 600 high the table gets 550 and the button starts at 550. The lower bound of 0
    // keeps the table's height from going negative on a page lower than the button.
    const double top = std::max(0.0, height - kConfirmHeight);
    tableView_->setFrame({0, 0, width, top});
    // The button is created once and then reused, so its target is registered a single time; later
    // calls just move it and add it again.
    if (!certainBtn_) {
        certainBtn_ = WyxSignLook::confirmButton({width - 80, top, 80, kConfirmHeight});
        certainBtn_->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin |
                                         platform::autoresizing::FlexibleLeftMargin);
        certainBtn_->addTarget(this, &WyxAdminPersonSignStatusController::certainBtnClicked,
                               platform::control_events::TouchUpInside);
    }
    certainBtn_->setFrame({width - 80, top, 80, kConfirmHeight});
    view()->addSubview(certainBtn_);
}

void WyxAdminPersonSignStatusController::pullingTableViewDidStartRefreshing(
    PullingRefreshTableView&) {
    loadData();
}

// The page is the table's scroll delegate, so it has to pass the scroll events on for the table to
// follow a pull.
void WyxAdminPersonSignStatusController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    tableView_->tableViewDidScroll(scrollView);
}

void WyxAdminPersonSignStatusController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                                  bool) {
    tableView_->tableViewDidEndDragging(scrollView);
}

// The day index was captured when the cell was made, and a reload may have shortened the list
// since, hence the range check. Status 0 clears a mark.
void WyxAdminPersonSignStatusController::mark(std::size_t day, unsigned period, unsigned status) {
    if (day >= signUps_.size() || period > 2) return;
    auto& record = *signUps_[day];
    if (period == 0) record.setAmSignStatus(status);
    if (period == 1) record.setPmSignStatus(status);
    if (period == 2) record.setAnSignStatus(status);
}

// A day with the statuses 1, 0 and 2 gives two elements, with "time" 0 and 2, and both counts
// become 1. A status of 3 goes into the batch but into neither count. The counts are reset first,
// so the caller's old values do not matter.
json WyxAdminPersonSignStatusController::batchOf(
    const std::vector<std::shared_ptr<WyxStuSignUp>>& days, long long& onBehalf, long long& leave) {
    json batch = json::array();
    onBehalf = leave = 0;
    for (const auto& day : days) {
        for (unsigned period = 0; period < 3; ++period) {
            const auto& status = periodStatus(*day, period);
            // Null needs its own test: a JSON null does not compare equal to 0 and would otherwise
            // be sent as a status.
            if (status.is_null() || status == 0) continue;
            batch.push_back(
                {{"signStatus", status}, {"signDate", day->signDate()}, {"time", period}});
            onBehalf += status == 1 ? 1 : 0;
            leave += status == 2 ? 1 : 0;
        }
    }
    return batch;
}

void WyxAdminPersonSignStatusController::certainBtnClicked() {
    long long onBehalf = 0, leave = 0;
    const auto batch = batchOf(signUps_, onBehalf, leave);
    if (batch.empty()) {
        platform::StatusOverlay::showErrorWithStatus(WyxSignBatch::kNothingMarked);
        return;
    }
    platform::WeakRef<WyxAdminPersonSignStatusController> weakSelf(this);
    // The callback keeps its own copy of the batch, so what is sent matches the counts the user
    // confirmed, even if the records change while the question is open.
    WyxSignBatch::confirm(*this, onBehalf, leave, [weakSelf, batch] {
        if (auto self = weakSelf.lock()) self->sendBatch(batch);
    });
}

// Reloads only on an answer that carries a payload. After an error the marks are still in
// signUps_, so the user can confirm again.
void WyxAdminPersonSignStatusController::sendBatch(const json& batch) {
    platform::WeakRef<WyxAdminPersonSignStatusController> weakSelf(this);
    batchesRequest_ = KibHTTPEngine::sharedEngine()->revise_adminPersonalBatchSignWithClassId(
        classId_, userId(), batch,
        [weakSelf](const KibHTTPEngine::Payload& payload) {
            auto self = weakSelf.lock();
            if (self && payload && !payload->is_null()) self->loadData();
        },
        [weakSelf](const OrvRequestError& error) {
            if (weakSelf.lock())
                platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

long WyxAdminPersonSignStatusController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(signUps_.size());
}

long WyxAdminPersonSignStatusController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                         long section) {
    return static_cast<long>(signUps_.at(static_cast<std::size_t>(section))->getKeys().size());
}

std::shared_ptr<platform::TableViewCell>
WyxAdminPersonSignStatusController::tableView_cellForRowAtIndexPath(platform::TableView&,
                                                                    platform::IndexPath path) {
    // A new cell per row means that its callback belongs to this day and period alone.
    auto cell = std::make_shared<WyxAdminPersonSignCell>();
    const auto section = static_cast<std::size_t>(path.section);
    const auto& day = *signUps_.at(section);
    const auto row = static_cast<std::size_t>(path.row);
    cell->setKey(day.getKeys().at(row));
    // A value that is no integer becomes -1, which shows neither toggles nor text; 0 would offer
    // the marks for it.
    cell->setValue(platform::Json::integer(day.getValues().at(row)).value_or(-1));
    platform::WeakRef<WyxAdminPersonSignStatusController> weakSelf(this);
    // Read after setKey, which derives it. The period comes from the row's text and not from its
    // number, so the mark reaches the field that the row names.
    const unsigned period = cell->dayTime();
    cell->setMarked([weakSelf, section, period](unsigned status) {
        if (auto self = weakSelf.lock()) self->mark(section, period, status);
    });
    return cell;
}

std::shared_ptr<platform::View>
WyxAdminPersonSignStatusController::tableView_viewForHeaderInSection(platform::TableView&,
                                                                     long section) {
    return WyxSignLook::dayHeader(
        signUps_.at(static_cast<std::size_t>(section))->stringDate().value_or(""), 10, false);
}

std::optional<double> WyxAdminPersonSignStatusController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return 40;
}

// Selecting a row has no effect beyond removing the highlight; marks are made with the toggles.
void WyxAdminPersonSignStatusController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
}
