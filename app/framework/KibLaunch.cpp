/*
 * Hands out a newly made KibAppDelegate on each call and keeps no reference to it.
 */
#include "app/framework/KibLaunch.h"

#include "app/session/delegate/KibAppDelegate.h"

std::shared_ptr<platform::ApplicationDelegate> KibLaunch::makeApplicationDelegate() {
    return std::make_shared<KibAppDelegate>();
}
