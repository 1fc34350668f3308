/*
 * Shows the user's card and the class details for a last check, then submits the enrolment. Each
 * appearance fetches the user, and the answer drives showData, which refills the bottom bar,
 * creates the table on first use and reloads it. The bar's button opens a question, and agreeing
 * to it runs submit. Callbacks hold the page weakly, so closing it does not wait for them.
 */
#include "app/enrolment/SignupConfirmViewController.h"

#include "app/enrolment/WyxRevSignUpConfirmController.h"
#include "app/enrolment/cells/SignupCompanyTableViewCell.h"
#include "app/enrolment/cells/SignupInfoTableViewCell.h"
#include "app/enrolment/cells/SignupUserInfoCell.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/framework/KibPageRegistry.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

constexpr double kLoadDelay = 0.01;
constexpr double kNotifyDelay = 1.0;
constexpr double kButtonWidth = 90;

}  // namespace

void SignupConfirmViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

// Loading here rather than in viewDidLoad means that coming back from the edit page opened by
// editCard fetches the user again, which updates both the card and the button.
void SignupConfirmViewController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    platform::WeakRef<SignupConfirmViewController> weakSelf(this);
    platform::RunLoop::main().postAfter(kLoadDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->loadUser();
    });
}

void SignupConfirmViewController::loadUser() {
    platform::WeakRef<SignupConfirmViewController> weakSelf(this);
    // Kept with the page's own requests, unlike the one in submit.
    pageRequests().keep(KibHTTPEngine::sharedEngine()->setSignupUserInfo(
        [weakSelf](const KibPayload::Answer& reply) {
            auto self = weakSelf.lock();
            // The profile may arrive as an object or as a list, whose first element is then taken.
            // Anything that is not an object leaves the page as it was.
            auto profile = reply && reply->is_array() ? KibPayload::first(reply) : reply;
            if (!self || !profile || !profile->is_object()) return;
            self->userModel_ = makeModel<KibUser>(*profile);
            self->showData();
        },
        [](const OrvRequestError& error) { KIB_LOG_ERROR(error.message().value_or("")); }));
}

void SignupConfirmViewController::showData() {
    // The model can be null after a reply that could not be turned into a user; the bar and table
    // then stay untouched.
    if (!userModel_) return;
    fillBar(WyxRevSignUpConfirmController::isComplete(*userModel_));
    makeTable();
    tableView_->reloadData();
}

// The bar view is made once, but its contents are rebuilt on every call, because the incomplete
// state has an icon and a warning that the complete one lacks.
void SignupConfirmViewController::fillBar(bool complete) {
    const auto bounds = view()->bounds();
    if (!bottomView_) {
        // The bar overhangs the view by half a point left, right and below, which pushes those
        // borders off screen and leaves just the top line. At a width of 375 it runs from -0.5 to
        // 375.5.
        bottomView_ = std::make_shared<platform::View>(platform::Rect{
            -0.5, bounds.height() - kBarHeight, bounds.width() + 1, kBarHeight + 0.5});
        bottomView_->layer().setBorderWidth(0.5);
        bottomView_->layer().setBorderColor(platform::Color::colorWithWhite(0.81));
        bottomView_->setBackgroundColor(platform::Color::colorWithWhite(0.97));
        view()->addSubview(bottomView_);
    }
    // Loops over a copy, since removing a subview changes the list being walked.
    for (const auto& subview : std::vector(bottomView_->subviews())) subview->removeFromSuperview();
    confirmButton_ = platform::Button::buttonWithType(platform::ButtonType::System);
    // Bar coordinates start half a point left of the view, hence the added 0.5. At a width of 375
    // the button starts at 285.5 in the bar, which is 285 in the view, and ends flush with the
    // right edge at 375.
    confirmButton_->setFrame({bounds.width() + 0.5 - kButtonWidth, 0, kButtonWidth, kBarHeight});
    confirmButton_->setTitle(kConfirmTitle, platform::control_state::Normal);
    confirmButton_->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
    confirmButton_->addTarget(this, &SignupConfirmViewController::askToSubmit,
                              platform::control_events::TouchUpInside);
    // With an incomplete profile the button stays visible but cannot be tapped, so askToSubmit is
    // not reached from it.
    confirmButton_->setEnabled(complete);
    if (complete) {
        confirmButton_->setTitleColor(platform::Color::whiteColor(),
                                      platform::control_state::Normal);
        confirmButton_->setBackgroundColor(platform::Color::colorWithRed(0.23, 0.66, 0.96));
    } else {
        confirmButton_->setTitleColor(platform::Color::grayColor(),
                                      platform::control_state::Normal);
        confirmButton_->setBackgroundColor(platform::Color::colorWithWhite(2.0 / 3.0, 0.5));
        auto icon = std::make_shared<platform::ImageView>(
            platform::Rect{15.5, (kBarHeight - 19) / 2, 19, 19});
        icon->setImage(platform::Image::imageNamed("enroll_icon_warnning"));
        bottomView_->addSubview(icon);
        // The label starts 3 points after the icon, which ends at 34.5, and stops just short of
        // the button: at a width of 375 it is 247.5 wide and ends at 285.
        auto warning = std::make_shared<platform::Label>(
            platform::Rect{37.5, 0, bounds.width() - 37.5 - kButtonWidth, kBarHeight});
        warning->setFont(platform::Font::systemFontOfSize(15));
        warning->setTextColor(platform::Color::grayColor());
        warning->setText(kWarning);
        bottomView_->addSubview(warning);
    }
    bottomView_->addSubview(confirmButton_);
}

void SignupConfirmViewController::makeTable() {
    // Later calls keep the existing table, so a refreshed user needs only the reloadData in
    // showData.
    if (tableView_) return;
    const auto bounds = view()->bounds();
    tableView_ = std::make_shared<platform::TableView>(
        platform::Rect{0, 0, bounds.width(), bounds.height() - kBarHeight},
        platform::TableViewStyle::Grouped);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setEstimatedRowHeight(44);
    // Each identifier is tied to one class here, and the static casts in
    // tableView_cellForRowAtIndexPath depend on these pairs.
    tableView_->registerClass<SignupUserInfoCell>(SignupUserInfoCell::kIdentifier);
    tableView_->registerClass<SignupCompanyTableViewCell>(SignupCompanyTableViewCell::kIdentifier);
    tableView_->registerClass<SignupInfoTableViewCell>(SignupInfoTableViewCell::kIdentifier);
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    // Goes in at the bottom of the stack because fillBar has already added the bar, which has to
    // stay on top.
    view()->insertSubview(tableView_, 0);
}

long SignupConfirmViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                  long section) {
    // Section 0 holds the user card alone; any other has the organiser row and then the class
    // information row. The cell and height methods follow the same split and must change along
    // with it.
    return section == 0 ? 1 : 2;
}

std::shared_ptr<platform::TableViewCell>
SignupConfirmViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    if (path.section == 0) {
        auto card = std::static_pointer_cast<SignupUserInfoCell>(
            table.dequeueReusableCellWithIdentifier(SignupUserInfoCell::kIdentifier));
        card->setModel(userModel_);
        // The page owns the table and so its cells; a strong capture in the card's block would
        // close a cycle and keep the page alive.
        platform::WeakRef<SignupConfirmViewController> weakSelf(this);
        card->setEditBlock([weakSelf] {
            if (auto self = weakSelf.lock()) self->editCard();
        });
        return card;
    }
    if (path.row == 0) {
        auto cell = std::static_pointer_cast<SignupCompanyTableViewCell>(
            table.dequeueReusableCellWithIdentifier(SignupCompanyTableViewCell::kIdentifier));
        // The caption is shown even without a detail model or organiser, with nothing after it.
        cell->label()->setText("主办单位：" +
                               (detailModel_ ? detailModel_->trainOrganizers().value_or("") : ""));
        return cell;
    }
    auto cell = std::static_pointer_cast<SignupInfoTableViewCell>(
        table.dequeueReusableCellWithIdentifier(SignupInfoTableViewCell::kIdentifier));
    cell->setModel(detailModel_);
    return cell;
}

std::optional<double> SignupConfirmViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    if (path.section == 0) return SignupUserInfoCell::kHeight;
    return path.row == 0 ? SignupCompanyTableViewCell::kHeight : SignupInfoTableViewCell::kHeight;
}

std::optional<double> SignupConfirmViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    // Practically no header. As in UIKit, a grouped table may take a plain zero as a request for
    // its default height, so a tiny positive value is used.
    return 0.01;
}

std::optional<double> SignupConfirmViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return 10;
}

void SignupConfirmViewController::editCard() {
    // The user travels as a dictionary, or as null when none has been loaded. Edits come back
    // through the fetch in viewWillAppear, not through this call.
    auto page = KibPageRegistry::shared().pageWithClassName(
        "WyxUserInfoViewController", {{"user", userModel_ ? userModel_->dictionary() : nullptr}});
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void SignupConfirmViewController::askToSubmit() {
    auto alert = platform::AlertController::alertControllerWithTitle(
        kAsk, "", platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::actionWithTitle(
        "取消", platform::AlertActionStyle::Cancel, [](platform::AlertAction&) {}));
    // The alert holds this action and the page presents the alert, so the action refers to the
    // page weakly.
    platform::WeakRef<SignupConfirmViewController> weakSelf(this);
    alert->addAction(platform::AlertAction::actionWithTitle(
        "确定", platform::AlertActionStyle::Default, [weakSelf](platform::AlertAction&) {
            if (auto self = weakSelf.lock()) self->submit();
        }));
    presentViewController(alert, true, nullptr);
}

void SignupConfirmViewController::submit() {
    platform::StatusOverlay::show();
    // Both choices are read from the page now and captured by value, so the completion can report
    // and notify after the page has gone.
    const char* notification = isFromHomePage_ ? kHomeNotification : kClassNotification;
    const bool byCode = signUpWay_ != 0;
    platform::WeakRef<SignupConfirmViewController> weakSelf(this);
    // A sent enrolment runs to its end: the page it started from reloads whether or not this one
    // is still there, and only a page still shown tells how it went.
    KibHTTPEngine::sharedEngine()->submitSignup(
        detailModel_ ? detailModel_->trainId() : std::nullopt,
        [weakSelf, notification, byCode](const KibPayload::Answer&) {
            // Recorded for each successful submission, whether or not the page is still shown.
            platform::AnalyticsClient::shared().event(WyxRevSignUpConfirmController::kEvent,
                                                      byCode
                                                          ? WyxRevSignUpConfirmController::kByCode
                                                          : WyxRevSignUpConfirmController::kByScan);
            if (stillShown(weakSelf)) platform::StatusOverlay::showSuccessWithStatus(kDone);
            // The delay of one second leaves time for the success message before listeners begin
            // to reload. The posting does not depend on the page.
            platform::RunLoop::main().postAfter(kNotifyDelay, [notification] {
                platform::NotificationCenter::defaultCenter().post(notification);
            });
        },
        [weakSelf](const OrvRequestError& error) {
            // The detailed message goes to the log while the user sees the fixed kRefused text. No
            // notification is posted, so listeners are not told to reload.
            KIB_LOG_ERROR(error.message().value_or(""));
            if (stillShown(weakSelf)) platform::StatusOverlay::showErrorWithStatus(kRefused);
        });
}
