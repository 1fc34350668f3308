/*
 * Runs a chain of gateway requests where one answer starts the next request. A tap on the code
 * button starts the count-down, then fetches accessToken_, then token_, then the code's identity_,
 * which enables the confirm button. A tap on that button validates the typed code, then clears and
 * binds. The first five requests answer through whileOpen, so a closed page breaks the chain; the
 * binding's answer alone holds the page. A failure ends the chain where it happens. The handlers
 * use controls made in initView, so viewDidLoad has to run before them.
 */
#include "app/people/account/WyxModifyPhoneNumController.h"

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TextField.h"

namespace {

using Page = WyxModifyPhoneNumController;

platform::Color blue() {
    return platform::Color::colorWithRed(3 / 255.0, 169 / 255.0, 244 / 255.0);
}
platform::Color grey() {
    return platform::Color::colorWithWhite(0.886);
}

void showError(const OrvRequestError& error) {
    platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
}

// A step's answer for a page that may have closed meanwhile: nothing happens then.
template <class Value, class Step>
std::function<void(const Value&)> whileOpen(Page* page, Step step) {
    // Locking gives the step a page that stays alive until it returns. Value stands only in the
    // return type, so callers must name it, while Step is deduced.
    platform::WeakRef<Page> weak(page);
    return [weak, step](const Value& value) {
        if (auto self = weak.lock()) step(*self, value);
    };
}

std::string textOf(const KibHTTPEngine::Payload& payload) {
    return payload ? platform::Json::text(*payload).value_or("") : "";
}

}  // namespace

void WyxModifyPhoneNumController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initNav();
    initView();
    const auto left = Utility::sharedInstence()->mobileCodeTime();
    // With 45 seconds left, say, the label counts on from 45 and the number stays locked; at 0 the
    // user can type at once.
    if (left < 1) {
        phoneNumTF_->becomeFirstResponder();
    } else {
        phoneNumTF_->setEnabled(false);
        // Set before toggleToTimeLabel, which starts the label with the time it then holds.
        timerLabel()->setCountDownTime(static_cast<double>(left));
        toggleToTimeLabel();
    }
    // Holds after a resumed count-down too: identity_ is empty on a new page, so there is no code
    // to confirm until requestCode has its reply.
    setConfirmEnabled(false);
}

void WyxModifyPhoneNumController::initNav() {
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

// Creates the controls; the timer label is left to timerLabel(), as it takes its size from the
// code button made here.
void WyxModifyPhoneNumController::initView() {
    const double width = view()->bounds().width();
    // On a page 320 wide the number field spans 10 to 200 and the code button 210 to 310, which
    // leaves margins and a gap of 10.
    phoneNumTF_ = std::make_shared<platform::TextField>(platform::Rect{10, 15, width - 130, 44});
    phoneNumTF_->setPlaceholder("请输入新手机号");
    phoneNumTF_->setKeyboardType(platform::KeyboardType::NumberPad);
    verifyCodeTF_ = std::make_shared<platform::TextField>(platform::Rect{10, 69, width - 20, 44});
    verifyCodeTF_->setPlaceholder("请输入验证码");
    verifyCodeTF_->setKeyboardType(platform::KeyboardType::NumberPad);
    for (const auto& field : {phoneNumTF_, verifyCodeTF_}) {
        field->setBackgroundColor(platform::Color::whiteColor());
        view()->addSubview(field);
    }
    verifyCodeBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    verifyCodeBtn_->setFrame(platform::Rect{width - 110, 15, 100, 44});
    verifyCodeBtn_->setTitle(kCodeTitle, platform::control_state::Normal);
    verifyCodeBtn_->setTitleColor(blue(), platform::control_state::Normal);
    verifyCodeBtn_->layer().setCornerRadius(5);
    verifyCodeBtn_->layer().setMasksToBounds(true);
    verifyCodeBtn_->layer().setBorderWidth(1);
    verifyCodeBtn_->layer().setBorderColor(blue());
    verifyCodeBtn_->setBackgroundColor(platform::Color::whiteColor());
    verifyCodeBtn_->addTarget(this, &Page::verifyCodeClicked,
                              platform::control_events::TouchUpInside);
    certainBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    certainBtn_->setFrame(platform::Rect{10, 133, width - 20, 44});
    certainBtn_->setTitle(kConfirmTitle, platform::control_state::Normal);
    certainBtn_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    certainBtn_->layer().setCornerRadius(5);
    certainBtn_->layer().setMasksToBounds(true);
    certainBtn_->addTarget(this, &Page::certainBtnClicked, platform::control_events::TouchUpInside);
    view()->addSubview(verifyCodeBtn_);
    view()->addSubview(certainBtn_);
}

// The background colour carries the state, so change both together through this method.
void WyxModifyPhoneNumController::setConfirmEnabled(bool enabled) {
    certainBtn_->setEnabled(enabled);
    certainBtn_->setBackgroundColor(enabled ? blue() : grey());
}

// Builds the label on first use and returns the same one afterwards. It needs verifyCodeBtn_,
// whose bounds it takes, so initView must have run.
const std::shared_ptr<platform::TimerLabel>& WyxModifyPhoneNumController::timerLabel() {
    if (timerLabel_) return timerLabel_;
    timerLabel_ = std::make_shared<platform::TimerLabel>(verifyCodeBtn_->bounds());
    timerLabel_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                     platform::autoresizing::FlexibleHeight);
    timerLabel_->setTimeFormat(kTimeFormat);
    timerLabel_->setResetTimerAfterFinish(true);
    timerLabel_->setDelegate(platform::WeakRef<platform::TimerLabelDelegate>(
        static_cast<platform::TimerLabelDelegate*>(this)));
    timerLabel_->setTextColor(platform::Color::colorWithWhite(0.6));
    timerLabel_->setFont(platform::Font::systemFontOfSize(12));
    timerLabel_->setTextAlignment(platform::TextAlignment::Center);
    timerLabel_->setBackgroundColor(grey());
    return timerLabel_;
}

// Covers the code button with the running label and locks it. The count-down time must be set
// beforehand, as both callers do.
void WyxModifyPhoneNumController::toggleToTimeLabel() {
    verifyCodeBtn_->setTitle(std::string(), platform::control_state::Disabled);
    verifyCodeBtn_->addSubview(timerLabel());
    timerLabel_->start();
    verifyCodeBtn_->setEnabled(false);
    verifyCodeBtn_->layer().setBorderColor(grey());
}

// Undoes toggleToTimeLabel and unlocks the number, so a new code can be asked for. The confirm
// button keeps its state.
void WyxModifyPhoneNumController::timerLabel_finshedCountDownTimerWithTime(platform::TimerLabel&,
                                                                           double) {
    timerLabel_->removeFromSuperview();
    phoneNumTF_->setEnabled(true);
    verifyCodeBtn_->setEnabled(true);
    verifyCodeBtn_->layer().setBorderColor(blue());
}

void WyxModifyPhoneNumController::verifyCodeClicked() {
    const std::string phone = phoneNumTF_->text();
    if (phone.empty()) return platform::StatusOverlay::showErrorWithStatus(kNoPhone);
    // Only the length is asked for: the operator checks the number itself.
    if (platform::Utf16::length(phone) != 11)
        return platform::StatusOverlay::showErrorWithStatus(kBadPhone);
    // A count-down still in progress means a code was asked for a short while ago, so the tap is
    // dropped. The call also makes sure that the label exists for the next line.
    if (timerLabel()->counting()) return;
    timerLabel_->setCountDownTime(kCountDown);
    toggleToTimeLabel();
    // The same 120 seconds run twice: in the label for this page and in Utility for a page opened
    // later. After 50 seconds such a page finds 70 left.
    Utility::sharedInstence()->scheduledTimerWithTotalTime(static_cast<std::int64_t>(kCountDown));
    // Asked last: the button is already locked, so a second tap cannot start a parallel chain
    // during the count-down.
    requestAccessToken();
}

void WyxModifyPhoneNumController::requestAccessToken() {
    pageRequests().keep(
        KibHTTPEngine::sharedEngine()->revise_editMobileGetAccesssTokenWithCompletionBlock(
            whileOpen<KibHTTPEngine::Payload>(this,
                                              [](Page& page, const KibHTTPEngine::Payload& answer) {
                                                  // Stored before the next request, which sends it;
                                                  // requestCode needs it again together with token_.
                                                  page.accessToken_ = textOf(answer);
                                                  page.requestTokenWithAccessToken();
                                              }),
            &showError));
}

void WyxModifyPhoneNumController::requestTokenWithAccessToken() {
    pageRequests().keep(KibHTTPEngine::sharedEngine()->revise_editMobileGetTokenWithAccessToken(
        accessToken_,
        whileOpen<KibHTTPEngine::Payload>(this,
                                          [](Page& page, const KibHTTPEngine::Payload& answer) {
                                              page.token_ = textOf(answer);
                                              page.requestCode();
                                          }),
        &showError));
}

void WyxModifyPhoneNumController::requestCode() {
    pageRequests().keep(KibHTTPEngine::sharedEngine()->revise_editMobileGetCodeWithAccessToken(
        accessToken_, token_, phoneNumTF_->text(), "0.5",
        whileOpen<nlohmann::json>(this,
                                  [](Page& page, const nlohmann::json& reply) {
                                      // Kept for requestValidation, which sends it back beside the
                                      // typed code. A reply without it leaves an empty string.
                                      page.identity_ =
                                          platform::Json::text(reply, "identifier").value_or("");
                                      // The one place that enables confirming, so a code must have
                                      // been requested on this page.
                                      page.setConfirmEnabled(true);
                                      page.phoneNumTF_->setEnabled(false);
                                      page.verifyCodeTF_->becomeFirstResponder();
                                  }),
        &showError));
}

void WyxModifyPhoneNumController::certainBtnClicked() {
    if (verifyCodeTF_->text().empty()) return platform::StatusOverlay::showErrorWithStatus(kNoCode);
    requestValidation();
}

// The gateway's answer is read as a boolean; an absent payload or one that yields no boolean
// counts as a wrong code.
void WyxModifyPhoneNumController::requestValidation() {
    pageRequests().keep(KibHTTPEngine::sharedEngine()->revise_editMobileValidateWithIdentity(
        identity_, verifyCodeTF_->text(),
        whileOpen<KibHTTPEngine::Payload>(this,
                                          [](Page& page, const KibHTTPEngine::Payload& answer) {
                                              // Only a right code leads on; a wrong one ends here
                                              // without a word.
                                              const bool right =
                                                  answer &&
                                                  platform::Json::boolean(*answer).value_or(false);
                                              if (right) page.requestCleanCertification();
                                          }),
        &showError));
}

// Sends the number with kBindType, the same type requestBind uses, so the two steps act on one
// kind of binding. The answer's content is not looked at: its arrival alone leads to the binding.
void WyxModifyPhoneNumController::requestCleanCertification() {
    pageRequests().keep(
        KibHTTPEngine::sharedEngine()->revise_editMobileCleanCertificationWithIdentity(
            phoneNumTF_->text(), kBindType,
            whileOpen<KibHTTPEngine::Payload>(
                this, [](Page& page, const KibHTTPEngine::Payload&) { page.requestBind(); }),
            &showError));
}

void WyxModifyPhoneNumController::requestBind() {
    // The binding's answer holds the page until it has run: the number is the user's from then
    // on, whether or not the page is still shown; only a page still shown goes back or tells of
    // a failure.
    auto self = platform::sharedFrom(this);
    platform::WeakRef<Page> weakSelf(this);
    // Not handed to pageRequests(), unlike the five requests before it, since its answer matters
    // even after the page is left.
    KibHTTPEngine::sharedEngine()->revise_editMobileBindWithType(
        kBindType, phoneNumTF_->text(),
        [self](const KibHTTPEngine::Payload&) {
            const std::string mobile = self->phoneNumTF_->text();
            if (self->user_) self->user_->setMobile(mobile);
            // The number is the signed-in account's: the profile shows it from now on.
            UserDefault::sharedUser()->setMobile(mobile);
            // Runs before the page is popped, with the number just bound; an unset callback is
            // skipped.
            if (self->completionBlc_) self->completionBlc_(true, mobile);
            // The captured self can outlive the navigation stack's hold, so there may be no
            // controller, or the page may have left already; popping then would take another page
            // off.
            auto* navigation = self->navigationController();
            if (navigation && !self->hasLeft()) navigation->popViewControllerAnimated(true);
        },
        [weakSelf](const OrvRequestError& error) {
            if (stillShown(weakSelf)) showError(error);
        });
}
