#include "app/framework/KibLaunch.h"

#include "app/framework/KibStartupPendingAppDelegate.h"

std::shared_ptr<platform::ApplicationDelegate> KibLaunch::makeApplicationDelegate() {
    return std::make_shared<KibStartupPendingAppDelegate>();
}
