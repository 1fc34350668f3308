/*
 * Takes an invitation code from a search-style field and looks it up in two steps. The button and
 * the keyboard's return key both end in submit, which first asks for a class id by code. A usable
 * id continues with the inherited class lookup; otherwise the same code is tried as an online
 * class's. Only when that second attempt fails is the code reported as invalid, while a failed
 * first request shows its own error and stops there.
 */
#include "app/enrolment/SignupInputViewController.h"

#include "app/gateway/KibHTTPEngine.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// Layout measures from which layoutPanel adds up the positions: the button starts at 60 + 50 + 28
// = 138 and the panel is 138 + 42 + 20 = 200 high.
constexpr double kSide = 25;
constexpr double kBoxTop = 60;
constexpr double kBoxHeight = 50;
constexpr double kButtonGap = 28;
constexpr double kButtonHeight = 42;
constexpr double kPanelBottomGap = 20;

}  // namespace

void SignupInputViewController::viewDidLoad() {
    SignupBaseViewController::viewDidLoad();
    setLeftBarButtonBack();
    view()->setBackgroundColor(platform::Color::colorWithWhite(0.92));
    // Set before the form exists, so it is in place for any code the user submits.
    setSignUpWay(1);
    navigationItem().setTitle(kTitle);
    layoutPanel();
    // Must follow layoutPanel, which creates the field; until then the pointer is null.
    textField_->becomeFirstResponder();
}

// Builds the white panel from top to bottom. Children are placed relative to their parent, so the
// icon and field count from the box, and the button from the panel.
void SignupInputViewController::layoutPanel() {
    const double width = view()->bounds().width();
    const double buttonTop = kBoxTop + kBoxHeight + kButtonGap;
    const double panelHeight = buttonTop + kButtonHeight + kPanelBottomGap;
    auto panel = std::make_shared<platform::View>(platform::Rect{0, 0, width, panelHeight});
    panel->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(panel);

    auto box = std::make_shared<platform::View>(
        platform::Rect{kSide, kBoxTop, width - 2 * kSide, kBoxHeight});
    box->layer().setBorderWidth(0.5);
    box->layer().setBorderColor(platform::Color::colorWithWhite(0.8));
    box->layer().setCornerRadius(5);
    panel->addSubview(box);
    // A 16-point icon with 17 above and below is centred in the box's height of 50.
    auto icon = std::make_shared<platform::ImageView>(platform::Rect{10, 17, 16, 16});
    icon->setImage(platform::Image::imageNamed("list_icon_search"));
    box->addSubview(icon);
    // Starts right of the icon and leaves 10 free at the end: with a view 320 wide the box is 270,
    // so the field is 224 wide and ends at 260.
    textField_ = std::make_shared<platform::TextField>(
        platform::Rect{36, 0, box->bounds().width() - 46, kBoxHeight});
    textField_->setPlaceholder(kPlaceholderText);
    textField_->setTextColor(platform::Color::darkGrayColor());
    textField_->setReturnKeyType(platform::ReturnKeyType::Search);
    // Weak, since the page owns the field and a strong reference back would form a cycle.
    textField_->setDelegate(platform::WeakRef<platform::TextFieldDelegate>(
        static_cast<platform::TextFieldDelegate*>(this)));
    box->addSubview(textField_);

    submitButton_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    submitButton_->setFrame({kSide, buttonTop, width - 2 * kSide, kButtonHeight});
    submitButton_->setTitle("确定", platform::control_state::Normal);
    submitButton_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    submitButton_->setBackgroundColor(platform::Color::fromRGB255(3, 169, 244));
    submitButton_->layer().setCornerRadius(5);
    submitButton_->addTarget(this, &SignupInputViewController::submit,
                             platform::control_events::TouchUpInside);
    panel->addSubview(submitButton_);
    auto hairline =
        std::make_shared<platform::View>(platform::Rect{0, panelHeight - 0.5, width, 0.5});
    hairline->setBackgroundColor(platform::Color::colorWithWhite(0.85));
    panel->addSubview(hairline);
}

// Puts the keyboard away first, then follows the same path as the button.
bool SignupInputViewController::textFieldShouldReturn(platform::TextField& field) {
    field.resignFirstResponder();
    submit();
    return true;
}

void SignupInputViewController::submit() {
    // A copy, because the reply may need the code for the second lookup and the user can edit the
    // field meanwhile. An empty code returns before the overlay is shown, so nothing is left to
    // dismiss.
    const std::string code = textField_->text();
    if (code.empty()) return;
    platform::StatusOverlay::show();
    platform::WeakRef<SignupInputViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getSignupByCode(
        code,
        [weakSelf, code](const KibPayload::Answer& reply) {
            platform::StatusOverlay::dismiss();
            auto self = weakSelf.lock();
            if (!self) return;
            // An unknown code answers null: the code may be an online class's.
            const auto classId = reply ? platform::Json::text(*reply) : std::nullopt;
            // Both a missing and an empty id lead to the online lookup, which gets no class id but
            // the original code.
            if (classId && !classId->empty()) return self->getClassInfo(*classId);
            self->getOnlineClassInfoWithClassId(std::nullopt, code);
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
}

// Lets the base class handle the result first, so on failure the invalid-code text is the last
// message this method puts up.
void SignupInputViewController::submitOnlineComplete(const std::optional<nlohmann::json>& reply,
                                                     bool suc) {
    SignupBaseViewController::submitOnlineComplete(reply, suc);
    if (!suc) platform::StatusOverlay::showInfoWithStatus(kInvalidCodeText);
}
