#include "app/session/delegate/KibAppDelegate.h"

bool KibAppDelegate::application_openURL(platform::Application& app, const std::string& url,
                                         const std::string& sourceApplication) {
    return false;
}

void KibAppDelegate::onResponse(platform::MessengerClient& client,
                                const platform::MessengerResponse& response) {}
