/*
 * Shows a trainee's own sign-ins in a class, with a section for each day and a row for each period
 * of it. Setting the class is what starts the request; the answer goes to loaded, which fills
 * signUps_ and makes the table on first use. The table callbacks then read signUps_ by section and
 * each day's keys and values by row. Until an answer comes the page has only its title and back
 * button.
 */
#include "app/enrolment/attendance/WyxStuSignDetailController.h"

#include "app/enrolment/attendance/SignupHeaderView.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/attendance/WyxSignPaging.h"
#include "app/enrolment/attendance/WyxSignPeriodCell.h"
#include "app/enrolment/model/WyxStuSignUps.h"
#include "app/session/UserDefault.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

void WyxStuSignDetailController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
}

void WyxStuSignDetailController::setTrainClass(std::shared_ptr<KibClass> klass) {
    trainClass_ = std::move(klass);
    // The page object is made once and used again if another class is set; it asks for up to 1000
    // days at once.
    if (!page_) page_ = WyxSignPaging::firstPage(1000);
    platform::WeakRef<WyxStuSignDetailController> weakSelf(this);
    // Without a class the request goes out with no class id.
    signUpDetailRequest_ = KibHTTPEngine::sharedEngine()->revise_stuSignUpDetailWithClassId(
        trainClass_ ? platform::Json::text(trainClass_->class_id()) : std::nullopt, page_,
        [weakSelf](const std::shared_ptr<WyxStuSignUps>& days) {
            auto self = weakSelf.lock();
            // An answer without items still goes to loaded as an empty list, while a null answer
            // changes nothing on the page.
            if (self && days) self->loaded(days->items().value_or(decltype(self->signUps_){}));
        },
        [weakSelf](const OrvRequestError&) {
            // A failure covers the page's bounds with the network error; the error's own message
            // is not used.
            if (auto self = weakSelf.lock())
                self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

void WyxStuSignDetailController::loaded(const std::vector<std::shared_ptr<WyxStuSignUp>>& items) {
    for (const auto& day : items) {
        // Null days are left out, so the table callbacks can use each entry without a check.
        if (day) signUps_.push_back(day);
    }
    makeTable();
    tableView_->reloadData();
    // Tested after the null days are dropped, so an answer holding nothing but nulls also shows
    // the empty text.
    if (signUps_.empty()) showEmptyViewWithFrame(view()->bounds(), kEmpty);
}

void WyxStuSignDetailController::makeTable() {
    // A later answer keeps the existing table, along with the class and trainee names written in
    // its header.
    if (tableView_) return;
    tableView_ = WyxSignLook::groupedTable(*view());
    // A missing class or class name gives an empty text in the header.
    const std::string className =
        trainClass_ ? platform::Json::text(trainClass_->class_name()).value_or("") : "";
    tableView_->setTableHeaderView(std::make_shared<SignupHeaderView>(
        platform::Rect{0, 0, WyxSignLook::screenWidth(), 74}, className,
        UserDefault::sharedUser()->realName().value_or("")));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

long WyxStuSignDetailController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(signUps_.size());
}

long WyxStuSignDetailController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                 long section) {
    // A day has as many rows as keys, so days may differ in length.
    return static_cast<long>(signUps_.at(static_cast<std::size_t>(section))->getKeys().size());
}

std::shared_ptr<platform::TableViewCell>
WyxStuSignDetailController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    // The identifier is shared with the class's row type, so the type is checked before the cell
    // is used again.
    auto cell = std::dynamic_pointer_cast<WyxStuSignDetailCell>(
        table.dequeueReusableCellWithIdentifier(WyxSignPeriodCell::kIdentifier));
    if (!cell) cell = std::make_shared<WyxStuSignDetailCell>();
    const auto& day = signUps_.at(static_cast<std::size_t>(path.section));
    const auto row = static_cast<std::size_t>(path.row);
    // Key and value are matched by position, so both lists of a day must have the same order and
    // length; at() throws if the values are shorter.
    cell->setKey(day->getKeys().at(row));
    // A value that is not a whole number counts as 0 and reads as not signed.
    cell->setValue(platform::Json::integer(day->getValues().at(row)).value_or(0));
    return cell;
}

std::optional<std::string> WyxStuSignDetailController::tableView_titleForHeaderInSection(
    platform::TableView&, long section) {
    return signUps_.at(static_cast<std::size_t>(section))->stringDate();
}

std::shared_ptr<platform::View> WyxStuSignDetailController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    // A day without a date still gets its white strip, with no text in it.
    return WyxSignLook::dayHeader(
        signUps_.at(static_cast<std::size_t>(section))->stringDate().value_or(""), 10, false);
}

std::optional<double> WyxStuSignDetailController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    // Equal to the height of the strip made by WyxSignLook::dayHeader.
    return 40;
}

void WyxStuSignDetailController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    // Rows lead nowhere; a tap only has its highlight faded out.
    table.deselectRowAtIndexPath(path, true);
}
