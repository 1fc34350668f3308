/*
 * Runs the page on which a verification code is typed to join a circle. The layout function builds
 * the views and links them weakly to the page, and its button leads to the code check. One request
 * at most is remembered, and the page's ways out depend on it: success clears it and dismisses the
 * page, failure clears it and leaves the page open, and disappearing with a request still pending
 * cancels it. Callbacks and listener are called from the dismissal's completion, so they run when
 * the page is already off screen.
 */
#include "app/framework/circles/ZoneCertificationViewController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/model/ZoneCircle.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

using platform::Rect;

// The page's layout: the prompt, the code field and the confirm button on the page colour.
struct ZoneCertificationViewControllerLayout {
    // The owner is the page being loaded. Only an owner of that class gets the view, the links and
    // the button's action; for any other the bare view is returned.
    static platform::Nib::Objects build(platform::Object* owner) {
        auto view = std::make_shared<platform::View>(platform::Screen::mainScreen().bounds());
        auto label = std::make_shared<platform::Label>(Rect(20, 84, 335, 40));
        label->setFont(platform::Font::systemFontOfSize(15));
        // Zero lines means no limit, so a long circle name wraps instead of being cut off.
        label->setNumberOfLines(0);
        label->setAccessibilityIdentifier("zoneLabel");
        auto field = std::make_shared<platform::TextField>(Rect(20, 134, 335, 40));
        field->setPlaceholder("请输入验证码");
        field->setBorderStyle(platform::TextBorderStyle::RoundedRect);
        field->setAccessibilityIdentifier("textField");
        auto button = std::make_shared<platform::Button>(Rect(20, 194, 335, 44));
        button->setTitle("确定", platform::control_state::Normal);
        button->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
        button->setBackgroundColor(platform::Color::colorWithRed(0.0, 0.478, 1.0, 1));
        button->setAccessibilityIdentifier("doneButton");
        view->addSubview(label);
        view->addSubview(field);
        view->addSubview(button);
        if (auto* page = dynamic_cast<ZoneCertificationViewController*>(owner)) {
            page->setView(view);
            // The page keeps only weak links to the parts; the view they were added to owns them.
            page->zoneLabel_ = label;
            page->textField_ = field;
            page->doneButton_ = button;
            button->addTarget(page, &ZoneCertificationViewController::didDownButtonClicked,
                              platform::control_events::TouchUpInside);
        }
        return {view};
    }
};

namespace {
// Makes the layout available under the class name, which loadView asks for.
const platform::Nib::Registration kCertificationPageLayout(
    ZoneCertificationViewController::kClassName, ZoneCertificationViewControllerLayout::build);

// Turns a value that is missing or not text into an empty string, so callers need no check of
// their own.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}
}  // namespace

// Loading the layout with this page as owner sets the view from inside build. If that did not
// happen, the base class supplies one, so that viewDidLoad has a view to work with.
void ZoneCertificationViewController::loadView() {
    platform::Nib::loadNibNamed(kClassName, this);
    if (!isViewLoaded()) TemplateViewController::loadView();
}

void ZoneCertificationViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initNavigationBar();
    initView();
    // A tap on the page's background puts the keyboard away.
    view()->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &ZoneCertificationViewController::handleSingleTap));
}

void ZoneCertificationViewController::initNavigationBar() {
    setTitle("加入圈子");
    setLeftBarButtonBack();
    navigationItem().setRightBarButtonItem(
        platform::BarButtonItem::withTitle("取消", platform::BarButtonItemStyle::Plain, this,
                                           &ZoneCertificationViewController::cancelButtonClicked));
}

void ZoneCertificationViewController::initView() {
    if (auto button = doneButton()) button->layer().setCornerRadius(5);
    if (auto field = textField()) field->becomeFirstResponder();
}

void ZoneCertificationViewController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    // The page has no window while it loads, so the field takes the keyboard once it is shown.
    auto field = textField();
    // This also brings the keyboard back when the page reappears after it was put away; a field
    // that already has the focus is left alone.
    if (field && !field->isFirstResponder()) field->becomeFirstResponder();
}

void ZoneCertificationViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // With no check pending the overlay is left alone, so an error message that is still showing
    // is not cut short.
    if (!codeVerifyRequest_) return;
    codeVerifyRequest_->cancel();
    codeVerifyRequest_.reset();
    // A cancelled check never answers, so its busy overlay would stay up.
    platform::StatusOverlay::dismiss();
}

void ZoneCertificationViewController::didBackButtonClicked() {
    cancelButtonClicked();
}

// For a circle named ABC the prompt reads "您将申请加入《ABC圈》"; without a circle or a name only "《圈》" is
// left.
void ZoneCertificationViewController::setZoneCircle(std::shared_ptr<ZoneCircle> circle) {
    zoneCircle_ = std::move(circle);
    const std::string name = zoneCircle_ ? textOf(zoneCircle_->class_name()) : "";
    if (auto label = zoneLabel()) label->setText("您将申请加入《" + name + "圈》");
}

void ZoneCertificationViewController::handleSingleTap() {
    view()->endEditing(true);
}

void ZoneCertificationViewController::cancelButtonClicked() {
    // The completion holds the page strongly, because it needs the callback and the listener after
    // the presenter may have let go of the page. If a check is still pending, viewWillDisappear
    // cancels it on the way out, so a cancelled page does not report success later.
    auto self = platform::sharedFrom(this);
    dismissViewControllerAnimated(true, [self] {
        if (self->verifyCancelledBlock_) self->verifyCancelledBlock_();
        if (auto listener = self->delegate()) listener->zoneCertificationViewControllerCancelled();
    });
}

void ZoneCertificationViewController::didDownButtonClicked(platform::Button&) {
    auto field = textField();
    const std::string code = field ? field->text() : "";
    // Only a completely empty code is refused here, before an overlay or a request is started;
    // spaces are not trimmed and go to the server as typed.
    if (code.empty()) {
        platform::StatusOverlay::showErrorWithStatus("验证码不能为空");
        return;
    }
    // The busy overlay has three ends: the dismissal after a success, the error message that
    // replaces it after a failure, or viewWillDisappear when the page is left early.
    platform::StatusOverlay::showWithStatus("请稍后...");
    const std::string circleId = zoneCircle_ ? textOf(zoneCircle_->class_id()) : "";
    auto self = platform::sharedFrom(this);
    platform::WeakRef<ZoneCertificationViewController> weak(this);
    // The success handler holds the page strongly, so a success is reported even if nothing else
    // keeps the page. The failure handler is weak, as an error only matters while the page exists.
    codeVerifyRequest_ = ZoneHTTPEngine::sharedEngine()->codeVerifyWithCircleId(
        circleId, code, [self](const ZoneHTTPEngine::Payload&) { self->verifySucceeded(); },
        [weak](const OrvRequestError& error) {
            if (auto page = weak.lock()) page->verifyFailed(error.message().value_or(""));
        });
}

void ZoneCertificationViewController::verifySucceeded() {
    // Cleared before the dismissal, or viewWillDisappear would take the finished check for a
    // pending one, cancel it and drop the overlay too early.
    codeVerifyRequest_.reset();
    auto self = platform::sharedFrom(this);
    dismissViewControllerAnimated(true, [self] {
        platform::StatusOverlay::dismiss();
        if (self->verifySuccessedBlock_) self->verifySuccessedBlock_();
        // The listener is held weakly, so one that has gone is simply skipped.
        if (auto listener = self->delegate()) {
            listener->zoneCertificationViewControllerVerifySuccessed();
        }
    });
}

// The page stays open with the typed code in place, so the user can correct it and try again. An
// error without a message arrives here as an empty string.
void ZoneCertificationViewController::verifyFailed(const std::string& message) {
    codeVerifyRequest_.reset();
    platform::StatusOverlay::showErrorWithStatus(message);
}
