/*
 * Runs the sign-in page: a table of two rows under a header that collects the code. A confirm tap
 * reaches the page through the header's weak delegate; the code is checked for length, the button
 * goes off, and the request is sent with the id of the class, if one was set. The reply either
 * closes the page or turns the button back on for another try. The rows lead to the QR page and to
 * the day records of the same class.
 */
#include "app/enrolment/attendance/WyxStuSignMainController.h"

#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/attendance/WyxStuSignDetailController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

void WyxStuSignMainController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
    tableView_ = WyxSignLook::groupedTable(*view());
    tableHeadView_ = platform::make<WyxStuSignTableHeadView>();
    tableHeadView_->setDelegate(platform::WeakRef<WyxStuSIgnTableHeadViewDelegate>(this));
    tableView_->setTableHeaderView(tableHeadView_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    view()->addSubview(tableView_);
}

long WyxStuSignMainController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return 2;
}

std::shared_ptr<platform::TableViewCell> WyxStuSignMainController::tableView_cellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // Cells are built anew here rather than taken from a reuse queue, so the icon added for the
    // first row cannot turn up in the second.
    auto cell = std::make_shared<platform::TableViewCell>();
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(path.row == 0 ? kQRRow : kDetailRow);
    if (path.row == 0) {
        auto icon =
            std::make_shared<platform::ImageView>(platform::Image::imageNamed("sign_icon_code"));
        const auto size = icon->frame().size;
        // The 44 is the row height returned below, so the two must change together. On a 375-wide
        // screen a 20 by 20 icon lands at x 375 - 30 - 20 - 15 = 310 and y 12.
        icon->setFrame({WyxSignLook::screenWidth() - 30 - size.width - 15, (44 - size.height) / 2,
                        size.width, size.height});
        cell->contentView()->addSubview(icon);
    }
    return cell;
}

std::optional<double> WyxStuSignMainController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return 44;
}

void WyxStuSignMainController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    std::shared_ptr<platform::ViewController> page;
    if (path.row == 0) {
        page = KibPageRegistry::shared().pageWithClassName("WyxMineMainViewController");
    } else {
        auto detail = platform::make<WyxStuSignDetailController>();
        // Handed over before the push, so the detail page already has its class when it appears.
        // It is null if this page was given none.
        detail->setTrainClass(trainClass_);
        page = detail;
    }
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void WyxStuSignMainController::scrollViewWillBeginDragging(platform::ScrollView&) {
    view()->endEditing(true);
}

void WyxStuSignMainController::stuSignTableHeadViewCertainBtnClicked(const std::string& code) {
    // Counted in characters as typed: two Chinese characters are still a short code.
    if (platform::Utf16::length(code) <= 3) {
        platform::StatusOverlay::showErrorWithStatus(kShortCode);
        return;
    }
    // Turned off before the request goes out, so a second tap cannot send the same code again; the
    // failure and refusal paths turn it back on.
    tableHeadView_->shouldEnableSignBtn(false);
    platform::WeakRef<WyxStuSignMainController> weakSelf(this);
    const auto classId = trainClass_ ? platform::Json::text(trainClass_->class_id()) : std::nullopt;
    signUpRequest_ = KibHTTPEngine::sharedEngine()->revise_stuSignUpWithCode(
        code, classId, std::nullopt,
        [weakSelf](const KibHTTPEngine::Payload& payload) {
            // The callbacks hold the page weakly, so a reply that comes after the page is gone is
            // dropped, messages included.
            if (auto self = weakSelf.lock()) self->signedIn(payload);
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            self->tableHeadView_->shouldEnableSignBtn(true);
        });
}

void WyxStuSignMainController::signedIn(const KibHTTPEngine::Payload& payload) {
    // Only a JSON true counts as a sign-in: no payload, false, the number 1 and the text "true"
    // all take the branch below. The type is tested first because get<bool> throws on another
    // type.
    const bool taken = payload && payload->is_boolean() && payload->get<bool>();
    if (!taken) {
        platform::StatusOverlay::showErrorWithStatus(kSignedAlready);
        tableHeadView_->shouldEnableSignBtn(true);
        return;
    }
    platform::StatusOverlay::showSuccessWithStatus(kSignedIn);
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
