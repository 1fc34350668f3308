/*
 * Runs an alert as a presented view controller. Actions and text fields are gathered first; when
 * the page is about to appear it registers itself with the application, and when it is about to
 * disappear it withdraws. A press finds the action by index, dismisses the page and then calls the
 * handler.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {

AlertController::AlertController(std::string title, std::string message, AlertControllerStyle style)
    : message_(std::move(message)), style_(style) {
    setTitle(std::move(title));
    setModalPresentationStyle(ModalPresentationStyle::Custom);
}

std::shared_ptr<AlertController> AlertController::alertControllerWithTitle(
    std::string title, std::string message, AlertControllerStyle style) {
    return make<AlertController>(std::move(title), std::move(message), style);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    // Null actions are dropped here, which lets buttons() and pressButtonAtIndex() dereference
    // every entry unchecked.
    if (action) actions_.push_back(std::move(action));
}

void AlertController::addTextFieldWithConfigurationHandler(
    const std::function<void(TextField&)>& configure) {
    if (style_ != AlertControllerStyle::Alert) return;
    // Fields stack 30 points apart, with tops at 60, 90, 120 and so on, by how many exist already.
    auto field = std::make_shared<TextField>(Rect(16, 60 + 30.0 * fields_.size(), 238, 25));
    if (configure) configure(*field);
    fields_.push_back(field);
    view()->addSubview(field);
}

std::vector<AlertPresentation::Button> AlertController::buttons() const {
    std::vector<Button> all;
    for (const auto& action : actions_) {
        all.push_back({action->title(), action->style(), action->isEnabled()});
    }
    return all;
}

bool AlertController::pressButtonAtIndex(long index) {
    if (index < 0 || index >= static_cast<long>(actions_.size())) return false;
    // A copy of the pointer, so the action outlives any change its handler makes to the list.
    auto action = actions_[static_cast<std::size_t>(index)];
    // Without a presenting controller there is nothing to dismiss, so the press is refused and the
    // handler does not run.
    if (!action->isEnabled() || !presentingViewController()) return false;
    auto keep = sharedFrom(this);
    dismissViewControllerAnimated(true, nullptr);
    if (action->handler()) action->handler()(*action);
    return true;
}

void AlertController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    Application::sharedApplication().noteAlert(sharedFrom(this), this);
    // Typing starts in the first field, in the order the fields were added.
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
}

void AlertController::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    Application::sharedApplication().hideAlert(this);
}

}  // namespace platform
