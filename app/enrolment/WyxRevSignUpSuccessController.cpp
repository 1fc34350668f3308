/*
 * Shows the outcome of an enrolment with one button that leads on, and afterwards removes the
 * enrolment's pages from the navigation stack. The tap sets shouldCutVCs_ and pushes the next
 * page; viewDidDisappear then does the trimming, when that page is already on top. The navigation
 * controller is remembered when the page appears, so the bar and the swipe gesture can be restored
 * as it leaves. The status can be set before or after the view loads.
 */
#include "app/enrolment/WyxRevSignUpSuccessController.h"

#include <algorithm>

#include "app/enrolment/SignupDetailViewController.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/router/ZoneRoutedPages.h"
#include "app/training/model/KibClass.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

// With the stack A, B, C, D and origin A the result is A, D. Pages below the origin are kept too.
std::vector<std::shared_ptr<platform::ViewController>> WyxRevSignUpSuccessController::trimmedStack(
    const std::vector<std::shared_ptr<platform::ViewController>>& stack,
    const platform::ViewController* origin) {
    const auto found = std::find_if(stack.begin(), stack.end(),
                                    [origin](const auto& page) { return page.get() == origin; });
    // The end test must precede found + 1, which may not be formed from the end. An origin that is
    // already on top has nothing above it to cut, so the stack is returned whole.
    if (!origin || found == stack.end() || found + 1 >= stack.end()) return stack;
    // The end of the range is exclusive, so found + 1 keeps the origin itself.
    std::vector<std::shared_ptr<platform::ViewController>> trimmed(stack.begin(), found + 1);
    trimmed.push_back(stack.back());
    return trimmed;
}

void WyxRevSignUpSuccessController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    const double width = view()->bounds().width();
    statusLabel_ = std::make_shared<platform::Label>(platform::Rect{0, 200, width, 30});
    statusLabel_->setTextAlignment(platform::TextAlignment::Center);
    statusLabel_->setFont(platform::Font::boldSystemFontOfSize(18));
    view()->addSubview(statusLabel_);
    forwardBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    // Centred: at a width of 375 the left edge is at 87.5. The corner radius below is half the
    // height of 30, which makes the ends round.
    forwardBtn_->setFrame({(width - 200) / 2, 260, 200, 30});
    forwardBtn_->layer().setCornerRadius(15);
    forwardBtn_->setClipsToBounds(true);
    forwardBtn_->setBackgroundColor(platform::Color::fromRGB255(3, 169, 244));
    forwardBtn_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    forwardBtn_->addTarget(this, &WyxRevSignUpSuccessController::forwadrBtnClicked,
                           platform::control_events::TouchUpInside);
    view()->addSubview(forwardBtn_);
    // Shows a status that was set before the label and button existed.
    showStatus();
}

void WyxRevSignUpSuccessController::setIsChecking(bool checking) {
    isChecking_ = checking;
    showStatus();
}

void WyxRevSignUpSuccessController::showStatus() {
    // Before the view loads there is nothing to write to; isChecking_ keeps the value until
    // viewDidLoad calls this again.
    if (!statusLabel_) return;
    statusLabel_->setText(isChecking_ ? kCheckingText : kDoneText);
    forwardBtn_->setTitle(isChecking_ ? kDetailsTitle : kClassTitle,
                          platform::control_state::Normal);
}

void WyxRevSignUpSuccessController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    auto* navigation = navigationController();
    navigation_ = navigation ? platform::sharedFrom(navigation) : nullptr;
    if (navigation) navigation->setNavigationBarHidden(true, animated);
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyle::Default);
}

void WyxRevSignUpSuccessController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    // Swiping back would return to the form just submitted, so the gesture is off while this page
    // shows. viewDidDisappear turns it on again for the pages that follow.
    if (auto navigation = navigation_.lock())
        navigation->interactivePopGestureRecognizer()->setEnabled(false);
}

void WyxRevSignUpSuccessController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    if (auto navigation = navigation_.lock()) navigation->setNavigationBarHidden(false, animated);
    platform::Application::sharedApplication().setStatusBarStyle(
        platform::StatusBarStyle::LightContent);
}

void WyxRevSignUpSuccessController::viewDidDisappear(bool animated) {
    TemplateViewController::viewDidDisappear(animated);
    auto navigation = navigation_.lock();
    if (!navigation) return;
    // Done before the returns below, so the gesture comes back however the page was left.
    navigation->interactivePopGestureRecognizer()->setEnabled(true);
    auto origin = originController();
    // The stack is cut only after a tap on the button, and only while the origin page still
    // exists.
    if (!shouldCutVCs_ || !origin) return;
    // Cleared before the stack changes, so one tap leads to one trim.
    shouldCutVCs_ = false;
    navigation->setViewControllers(trimmedStack(navigation->viewControllers(), origin.get()),
                                   false);
}

void WyxRevSignUpSuccessController::forwadrBtnClicked() {
    // Set before the push, because viewDidDisappear reads it once the next page has covered this
    // one.
    shouldCutVCs_ = true;
    auto* navigation = navigationController();
    if (!navigation) return;
    const std::string classId = detailModel_ ? detailModel_->trainId().value_or("") : "";
    if (isChecking_) {
        auto detail = platform::make<SignupDetailViewController>();
        detail->setClassId(classId);
        detail->setShowSignupButton(true);
        // The details page gets the same origin as this page.
        detail->setOriginController(originController_);
        navigation->pushViewController(detail, true);
        return;
    }
    // Only the name and id are filled in, taken from the enrolment's model; they become the
    // argument for the class home, which is created by its registered name.
    auto klass = std::make_shared<KibClass>();
    klass->setClass_name(detailModel_ ? detailModel_->trainName().value_or("") : "");
    klass->setClass_id(classId);
    auto home = KibPageRegistry::shared().pageWithClassName(
        "WyxClassMainViewController", {{"mainClass", ZoneRoutedPages::classArgument(*klass)}});
    navigation->pushViewController(home, true);
}
