/*
 * Lists the sign records of a class by day and opens a further page for the tapped period. Setting
 * the class starts the request, and the first usable answer builds the table, so there is no table
 * before that. The days are kept in signUps_, where a section number is an index into the list and
 * a row number an index into the day's keys and values.
 */
#include "app/enrolment/attendance/WyxAdminSignDetailController.h"

#include "app/enrolment/attendance/SignupHeaderView.h"
#include "app/enrolment/attendance/WyxClassSubstituteContainerController.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/attendance/WyxSignPaging.h"
#include "app/enrolment/attendance/WyxSignPeriodCell.h"
#include "app/enrolment/model/WyxAdminSignInfos.h"
#include "app/session/UserDefault.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

void WyxAdminSignDetailController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
}

// Sets the class and requests its days straight away, so this call is what fills the page. The
// paging object is created on the first call and passed again on later ones. A null class sends no
// class id, an answer without a list object changes nothing, and an error covers the page with the
// network error view.
void WyxAdminSignDetailController::setTrainClass(std::shared_ptr<KibClass> klass) {
    trainClass_ = std::move(klass);
    if (!page_) page_ = WyxSignPaging::firstPage(1000);
    platform::WeakRef<WyxAdminSignDetailController> weakSelf(this);
    signDetailRequest_ = KibHTTPEngine::sharedEngine()->revise_adminSignDetailInfoWithClsssId(
        trainClass_ ? platform::Json::text(trainClass_->class_id()) : std::nullopt, page_,
        [weakSelf](const std::shared_ptr<WyxAdminSignInfos>& days) {
            auto self = weakSelf.lock();
            if (self && days) self->loaded(days->items().value_or(decltype(self->signUps_){}));
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock())
                self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

// New days go behind those already held, without null entries, so that day can dereference what it
// finds.
void WyxAdminSignDetailController::loaded(
    const std::vector<std::shared_ptr<WyxAdminSignInfo>>& items) {
    for (const auto& one : items) {
        if (one) signUps_.push_back(one);
    }
    // Built once, when trainClass_ is already set, because the header takes the class name from
    // it. The 74 is a starting height that SignupHeaderView adjusts to the wrapped name.
    if (!tableView_) {
        tableView_ = WyxSignLook::groupedTable(*view());
        tableView_->setTableHeaderView(std::make_shared<SignupHeaderView>(
            platform::Rect{0, 0, WyxSignLook::screenWidth(), 74},
            trainClass_ ? platform::Json::text(trainClass_->class_name()).value_or("") : "",
            UserDefault::sharedUser()->realName().value_or("")));
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
        view()->addSubview(tableView_);
    }
    tableView_->reloadData();
    if (items.empty()) showEmptyViewWithFrame(view()->bounds(), kEmpty);
}

// An index outside the list throws instead of reading past its end. The reference is valid as long
// as signUps_ holds the record.
const WyxAdminSignInfo& WyxAdminSignDetailController::day(long section) const {
    return *signUps_.at(static_cast<std::size_t>(section));
}

long WyxAdminSignDetailController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(signUps_.size());
}

long WyxAdminSignDetailController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                   long section) {
    return static_cast<long>(day(section).getKeys().size());
}

std::shared_ptr<platform::TableViewCell>
WyxAdminSignDetailController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    // The cast gives null both when there is no cell to reuse and when it is of another type, and
    // a new one is made in either case. Key and value are set every time, so a reused cell does
    // not show its former row.
    auto cell = std::dynamic_pointer_cast<WyxAdminSignDetailCell>(
        table.dequeueReusableCellWithIdentifier(WyxSignPeriodCell::kIdentifier));
    if (!cell) cell = std::make_shared<WyxAdminSignDetailCell>();
    const auto row = static_cast<std::size_t>(path.row);
    cell->setKey(day(path.section).getKeys().at(row));
    cell->setValue(platform::Json::text(day(path.section).getValues().at(row)).value_or(""));
    return cell;
}

std::shared_ptr<platform::View> WyxAdminSignDetailController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    return WyxSignLook::dayHeader(day(section).stringDate().value_or(""), 20, true);
}

std::optional<double> WyxAdminSignDetailController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return 40;
}

// The same row index that labelled the cell selects the period here, so a tap on row 1 passes on
// the day's second key together with its date text. The page is filled in before it is pushed;
// without a navigation controller it is simply dropped.
void WyxAdminSignDetailController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto& record = signUps_.at(static_cast<std::size_t>(path.section));
    auto page = platform::make<WyxClassSubstituteContainerController>();
    page->setClassId(trainClass_ ? platform::Json::text(trainClass_->class_id()).value_or("") : "");
    page->setSignInfo(record);
    page->setDateKey(record->stringDate().value_or(""));
    page->setDayTimeKey(record->getKeys().at(static_cast<std::size_t>(path.row)));
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
