/*
 * Builds the window at launch: the sample page becomes the root of a navigation controller, which
 * it needs to push pages, and window_ keeps the window alive after launch returns.
 */
#include "host/support/HostSampleAppDelegate.h"

#include "host/support/HostSamplePage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

HostSampleAppDelegate::~HostSampleAppDelegate() = default;

bool HostSampleAppDelegate::application_didFinishLaunchingWithOptions(
    platform::Application& app, const nlohmann::json& options) {
    auto root = platform::make<HostSamplePage>();
    window_ = std::make_shared<platform::Window>();
    window_->setRootViewController(platform::make<platform::NavigationController>(root));
    window_->makeKeyAndVisible();
    return true;
}
