/*
 * Shows a clear page, held to portrait, that can carry a maintenance alert; nothing here asks
 * whether maintenance is on, so the page's owner decides when to call showMaintainAlert.
 */
#include "app/session/delegate/KibMonitorController.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

void KibMonitorController::loadView() {
    platform::ViewController::loadView();
    view()->setBackgroundColor(platform::Color::clearColor());
}

void KibMonitorController::showMaintainAlert() {
    auto alert = platform::AlertController::alertControllerWithTitle(
        kMaintainTitle, "", platform::AlertControllerStyle::Alert);
    // The handler exits the process with code 0, so a tap ends the app and does not return to the
    // page underneath.
    alert->addAction(platform::AlertAction::actionWithTitle(
        kExitTitle, platform::AlertActionStyle::Cancel,
        [](platform::AlertAction&) { platform::Application::sharedApplication().exit(0); }));
    presentViewController(alert, true, nullptr);
}

platform::InterfaceOrientationMask KibMonitorController::supportedInterfaceOrientations() const {
    return platform::interface_orientation_mask::Portrait;
}
