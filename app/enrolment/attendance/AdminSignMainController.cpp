/*
 * Runs the administrator's sign-in page around one shared piece of state, the sign-up last
 * answered by the server. Status checks and the start button both end in setCurrentSignUp, which
 * hands the sign-up to the table header and may change the title; the scan row later reads the
 * same sign-up to decide whether the scanner may open. The class handed in supplies the id sent
 * with the requests, the role that adds a second section and the state that can refuse a start.
 * viewDidLoad builds the table and the header that the answers write to.
 */
#include "app/enrolment/attendance/AdminSignMainController.h"

#include "app/enrolment/attendance/WyxAdminSignDetailController.h"
#include "app/enrolment/attendance/WyxAdminSignQRScanController.h"
#include "app/enrolment/attendance/WyxClassSubstituteContainerController.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/attendance/WyxSignTime.h"
#include "app/enrolment/attendance/WyxStuSignMainController.h"
#include "app/enrolment/model/WyxAdminSignInfo.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/enrolment/model/WyxSignDay.h"
#include "app/framework/base/KibPageFit.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableViewCell.h"

namespace {

// Role code for which the table shows its second section, the row where the user signs in
// personally.
constexpr long long kHeadTeacherAndTrainee = 6;

}  // namespace

// The header gets its text and its delegate before it goes into the table, and the table joins the
// view last, already wired to this page for rows, taps and pulls.
void AdminSignMainController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
    KibPageFit::standBelowBars(*view());
    tableView_ = std::make_shared<PullingRefreshTableView>(
        view()->bounds(), platform::TableViewStyle::Grouped, PullingRefreshTableView::kTypeRefresh,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    tableHeadView_ = platform::make<WyxAdminSignTableHeadView>();
    tableHeadView_->startLabel()->setText("发起" + WyxSignTime::currentTimeText() + "时段签到");
    tableHeadView_->setDelegate(platform::WeakRef<WyxAdminSignTableHeadViewDelegate>(this));
    tableView_->setTableHeaderView(tableHeadView_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    KibPageFit::fills(*tableView_);
    view()->addSubview(tableView_);
}

void AdminSignMainController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    // Asking again on each appearance picks up a sign-up that changed while a pushed page covered
    // this one.
    checkStatus();
}

void AdminSignMainController::loadDataAgain() {
    checkStatus();
}

// The section count depends on the role held by the class, so the rows are reloaded; the status
// belongs to the class id, so it is asked anew as well.
void AdminSignMainController::setTrainClass(std::shared_ptr<KibClass> klass) {
    trainClass_ = std::move(klass);
    tableView_->reloadData();
    checkStatus();
}

// Empty without a class and also when the id has no text form. The requests take the optional as
// it is, while the pushed pages get "" in its place.
std::optional<std::string> AdminSignMainController::classId() const {
    return trainClass_ ? platform::Json::text(trainClass_->class_id()) : std::nullopt;
}

// Both outcomes end the table's loading state, or a pull would leave its refresh indicator
// standing. Success also takes away an error view left by an earlier failure; failure keeps the
// last known sign-up. The callbacks hold the page weakly, so an answer that comes after it is gone
// does nothing.
void AdminSignMainController::checkStatus() {
    platform::WeakRef<AdminSignMainController> weakSelf(this);
    checkRequest_ = KibHTTPEngine::sharedEngine()->revise_adminCheckSignUpStatusWithClassId(
        classId(),
        [weakSelf](const std::shared_ptr<WyxAdminSignUp>& signUp) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->setCurrentSignUp(signUp);
            self->tableView_->tableViewDidFinishedLoading();
            self->hideNetworkErrorView();
        },
        [weakSelf](const OrvRequestError&) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->tableView_->tableViewDidFinishedLoading();
            self->showNetworkErrorWithFrame(self->view()->bounds());
        });
}

// Shared end of a status check and a start. A code that is a string is the sign of a sign-up under
// way, and then the title becomes the current period; otherwise the title stays as it was. The
// header is updated in either case, also with a null sign-up.
void AdminSignMainController::setCurrentSignUp(std::shared_ptr<WyxAdminSignUp> signUp) {
    currentSignUp_ = std::move(signUp);
    tableHeadView_->updateSignUp(currentSignUp_);
    if (currentSignUp_ && currentSignUp_->code().is_string())
        navigationItem().setTitle(WyxSignTime::currentTimeText());
}

void AdminSignMainController::adminSignTableleHeadViewStartBtnClicked() {
    // Without a class, or without a readable state, this is empty and equals neither "1" nor "2",
    // so the start goes on and the server decides.
    const auto checked =
        trainClass_ ? platform::Json::text(trainClass_->class_checked()) : std::nullopt;
    if (checked == "1") {
        platform::StatusOverlay::showErrorWithStatus(kNotBegun);
        return;
    }
    if (checked == "2") {
        platform::StatusOverlay::showErrorWithStatus(kOver);
        return;
    }
    // Disabled until the answer, so a second tap can't send a second start. Both callbacks enable
    // it again; a new way out of the request must do so too.
    tableHeadView_->startBtn()->setEnabled(false);
    platform::WeakRef<AdminSignMainController> weakSelf(this);
    startSignRequest_ = KibHTTPEngine::sharedEngine()->revise_adminStartSignUpWithClassId(
        classId(),
        [weakSelf](const std::shared_ptr<WyxAdminSignUp>& signUp) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Enabled before the sign-up is handed on, so that the header's own update has the
            // last word on the button.
            self->tableHeadView_->startBtn()->setEnabled(true);
            self->setCurrentSignUp(signUp);
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->tableHeadView_->startBtn()->setEnabled(true);
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
}

void AdminSignMainController::adminSignTableHeadViewInspectBtnClicked() {
    // The detail page expects a sign-up record and not just a date, so one is made on the spot
    // that carries only the present moment; the day and the period go along as separate keys.
    auto today = std::make_shared<WyxAdminSignInfo>();
    today->setDate(WyxSignDay::nowMilliseconds());
    auto page = platform::make<WyxClassSubstituteContainerController>();
    page->setClassId(classId().value_or(""));
    page->setSignInfo(today);
    page->setDateKey(WyxSignTime::today());
    page->setDayTimeKey(WyxSignTime::currentPeriodText());
    push(page);
}

void AdminSignMainController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    checkStatus();
}

// This page is the table's delegate, so scroll events arrive here and not at the table. They are
// passed back because the table works out its pull from them; without this and the next method a
// pull would not start a refresh.
void AdminSignMainController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    tableView_->tableViewDidScroll(scrollView);
}

void AdminSignMainController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    tableView_->tableViewDidEndDragging(scrollView);
}

// With role code 6 there are two sections: the two management rows, then the single personal
// sign-in row. Any other role, or no class yet, gives one section.
long AdminSignMainController::numberOfSectionsInTableView(platform::TableView&) {
    return trainClass_ && trainClass_->userRoleCode() == kHeadTeacherAndTrainee ? 2 : 1;
}

long AdminSignMainController::tableView_numberOfRowsInSection(platform::TableView&, long section) {
    return section == 0 ? 2 : 1;
}

std::shared_ptr<platform::TableViewCell> AdminSignMainController::tableView_cellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // A new cell is made for every request, so the scan icon is added once and can't show up on
    // another row through reuse.
    auto cell = std::make_shared<platform::TableViewCell>();
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    const bool scan = path.section == 0 && path.row == 0;
    cell->textLabel()->setText(path.section == 1 ? kSignInRow : scan ? kScanRow : kDetailRow);
    if (scan) {
        auto icon = std::make_shared<platform::ImageView>(
            platform::Image::imageNamed("sign_icon_scanning"));
        const auto size = icon->frame().size;
        // Places the icon left of the disclosure arrow and centres it in the 44-point row. On a
        // 320-point screen a 20 by 20 icon gets x = 320 - 30 - 20 - 15 = 255 and y = (44 - 20) / 2
        // = 12. The 44 must match the row height returned below.
        icon->setFrame({WyxSignLook::screenWidth() - 30 - size.width - 15, (44 - size.height) / 2,
                        size.width, size.height});
        cell->contentView()->addSubview(icon);
    }
    return cell;
}

std::optional<double> AdminSignMainController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return 44;
}

void AdminSignMainController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // The section is tested first because its only row is row 0, which would otherwise be taken
    // for the scan row.
    if (path.section == 1) {
        auto page = platform::make<WyxStuSignMainController>();
        page->setTrainClass(trainClass_);
        push(page);
    } else if (path.row == 1) {
        auto page = platform::make<WyxAdminSignDetailController>();
        page->setTrainClass(trainClass_);
        push(page);
    } else if (currentSignUp_ && currentSignUp_->code().is_string()) {
        auto page = platform::make<WyxAdminSignQRScanController>();
        page->setClassId(classId().value_or(""));
        push(page);
    } else {
        platform::StatusOverlay::showErrorWithStatus(kNotStarted);
    }
}

void AdminSignMainController::push(std::shared_ptr<platform::ViewController> page) {
    // Outside a navigation controller nothing is shown and the new page is simply released.
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
