#include "app/session/login/OrvLoginViewController.h"

void OrvLoginViewController::setIsLogout(bool isLogout) {
    isLogout_ = isLogout;
}

void OrvLoginViewController::setLoginUrl_loadingUrl(const std::string& loginUrl,
                                                    const std::string& loadingUrl) {
    loginUrl_ = loginUrl;
    loadingUrl_ = loadingUrl;
}

void OrvLoginViewController::setLoginUrl(const std::string& loginUrl) {
    loginUrl_ = loginUrl;
    if (!loadingUrl_.empty()) setLoginUrl_loadingUrl(loginUrl_, loadingUrl_);
}

void OrvLoginViewController::setLoadingUrl(const std::string& loadingUrl) {
    loadingUrl_ = loadingUrl;
    if (!loginUrl_.empty()) setLoginUrl_loadingUrl(loginUrl_, loadingUrl_);
}
