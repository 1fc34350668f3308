#include "app/session/delegate/KibAppDelegate.h"

void KibAppDelegate::presentLoginView() {
    presentLoginView(false);
}

void KibAppDelegate::presentLoginView(bool logout) {}

void KibAppDelegate::presentMainTab() {
    presentMainTabAnimated(false);
}

void KibAppDelegate::presentMainTabAnimated(bool animated) {}

void KibAppDelegate::logout() {}

void KibAppDelegate::presentPartyRegisterView() {}

void KibAppDelegate::loginViewController(OrvLoginViewController& page, const std::string& userId,
                                         const std::string& userName,
                                         const std::optional<std::string>& password) {}

void KibAppDelegate::registDevice() {}

void KibAppDelegate::deregistDevice() {}
