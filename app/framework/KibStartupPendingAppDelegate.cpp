/*
 * On launch asks the page registry for the start-up page, puts it in a navigation controller and
 * shows that in a window held by this delegate. The application and the launch options are not
 * read, and launch is reported as successful.
 */
#include "app/framework/KibStartupPendingAppDelegate.h"

#include "app/framework/KibPageRegistry.h"
#include "app/framework/pages/KibStartupPendingViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

KibStartupPendingAppDelegate::~KibStartupPendingAppDelegate() = default;

bool KibStartupPendingAppDelegate::application_didFinishLaunchingWithOptions(
    platform::Application& app, const nlohmann::json& options) {
    auto root =
        KibPageRegistry::shared().pageWithClassName(KibStartupPendingViewController::kClassName);
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(platform::make<platform::NavigationController>(root));
    window_->makeKeyAndVisible();
    return true;
}
