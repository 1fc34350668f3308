/*
 * Lays out the enrolment buttons and answers their taps, either by pushing a new page or by
 * calling the container's toggle. The class set on this controller is handed to the code and scan
 * pages when their button is tapped, so it may be set or changed after the view has loaded. Pages
 * go through push, which needs a navigation controller.
 */
#include "app/enrolment/WyxClassListSignUpController.h"

#include "app/enrolment/SignupInputViewController.h"
#include "app/enrolment/SignupScanViewController.h"
#include "app/framework/web/WyxTemplateWebViewController.h"
#include "app/session/extensions/UIView_Extension.h"
#include "app/training/lists/WyxClassListMoreController.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"

namespace {

// Gives the shared look only; the caller still has to add the target and put the button into a
// view.
std::shared_ptr<platform::Button> button(const char* title, platform::Rect frame) {
    auto made = platform::Button::buttonWithType(platform::ButtonType::Custom);
    made->setFrame(frame);
    made->setTitle(title, platform::control_state::Normal);
    made->setTitleColor(platform::Color::darkGrayColor(), platform::control_state::Normal);
    return made;
}

}  // namespace

// The setting is read anew on each call. kHelpPath brings its own leading slash.
std::string WyxClassListSignUpController::helpAddress() {
    return platform::Settings::shared().string("community.address") + kHelpPath;
}

// Frames are worked out once from the width at load. With a width of 375 the two upper buttons are
// 187.5 wide each; the rows cover 0 to 120, 130 to 174 and 184 to 228, which leaves gaps of 10.
void WyxClassListSignUpController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    const double width = view()->bounds().width();
    midContainerView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, 120});
    midContainerView_->setBackgroundColor(platform::Color::whiteColor());
    auto code = button("邀请码报名", {0, 0, width / 2, 120});
    code->addTarget(this, &WyxClassListSignUpController::searchSignUpClicked,
                    platform::control_events::TouchUpInside);
    auto scan = button("扫码报名", {width / 2, 0, width / 2, 120});
    scan->addTarget(this, &WyxClassListSignUpController::sacnSignUpClicked,
                    platform::control_events::TouchUpInside);
    midContainerView_->addSubview(code);
    midContainerView_->addSubview(scan);
    view()->addSubview(midContainerView_);
    moreBtn_ = button("更多培训班", {0, 130, width, 44});
    moreBtn_->setBackgroundColor(platform::Color::whiteColor());
    moreBtn_->addTarget(this, &WyxClassListSignUpController::moreBtnClicke,
                        platform::control_events::TouchUpInside);
    view()->addSubview(moreBtn_);
    auto help = button("报名帮助", {0, 184, width / 2, 44});
    help->addTarget(this, &WyxClassListSignUpController::helpBtnClicked,
                    platform::control_events::TouchUpInside);
    view()->addSubview(help);
    auto toggle = button("切换", {width / 2, 184, width / 2, 44});
    toggle->addTarget(this, &WyxClassListSignUpController::toggleBtnClicked,
                      platform::control_events::TouchUpInside);
    view()->addSubview(toggle);
    const auto line = platform::Color::colorWithWhite(0.85);
    UIView_Extension::addBorderLine(*midContainerView_, 2, line);
    UIView_Extension::addBorderLine(*moreBtn_, 0, line);
}

// Without a navigation controller the page is not shown and the tap has no visible effect.
void WyxClassListSignUpController::push(const std::shared_ptr<platform::ViewController>& page) {
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void WyxClassListSignUpController::searchSignUpClicked() {
    auto page = platform::make<SignupInputViewController>();
    page->setTrainClass(trainClass_);
    push(page);
}

// No listener is set on the scanner, so a code that is not a class code ends there with the
// invalid-code message and a new scan.
void WyxClassListSignUpController::sacnSignUpClicked() {
    auto page = platform::make<SignupScanViewController>();
    page->setTrainClass(trainClass_);
    push(page);
}

// Calling an empty std::function would throw, so a tap before setToggle does nothing.
void WyxClassListSignUpController::toggleBtnClicked() {
    if (toggle_) toggle_();
}

void WyxClassListSignUpController::moreBtnClicke() {
    push(platform::make<WyxClassListMoreController>());
}

// The address is set before the push, so the web page has it by the time it is shown.
void WyxClassListSignUpController::helpBtnClicked() {
    auto help = platform::make<WyxTemplateWebViewController>();
    help->setUrlString(helpAddress());
    push(help);
}
