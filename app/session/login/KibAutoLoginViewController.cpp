/*
 * Signs a handed-over user in by driving the web sign-on page. A finished load goes through
 * webViewDidFinishLoad, which fills and submits the login form once, lifts the cover at the login
 * address and then checks whether the sign-on has arrived at its end. The name and password must
 * be set before the login form has loaded, as they are sent a single time.
 */
#include "app/session/login/KibAutoLoginViewController.h"

#include "app/session/login/KibScriptString.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Object.h"
#include "platform/ui/Screen.h"

const std::shared_ptr<platform::View>& KibAutoLoginViewController::loadingView() {
    if (loadingView_) return loadingView_;
    loadingView_ = platform::make<platform::View>(platform::Screen::mainScreen().bounds());
    loadingView_->setBackgroundColor(platform::Color::whiteColor());
    auto indicator =
        platform::make<platform::ActivityIndicatorView>(platform::ActivityIndicatorViewStyle::Gray);
    indicator->setFrame({110, 200, 20, 20});
    indicator->startAnimating();
    loadingView_->addSubview(indicator);
    auto label = platform::make<platform::Label>(platform::Rect{140, 200, 100, 20});
    label->setBackgroundColor(platform::Color::clearColor());
    label->setText(kLoadingText);
    label->setFont(platform::Font::systemFontOfSize(17));
    label->setTextColor(platform::Color::colorWithWhite(0.2, 1));
    loadingView_->addSubview(label);
    view()->addSubview(loadingView_);
    return loadingView_;
}

void KibAutoLoginViewController::viewWillAppear(bool animated) {
    OrvLoginViewController::viewWillAppear(animated);
    // Also builds the cover on the first appearance, and puts it above whatever the page's view
    // already holds.
    view()->bringSubviewToFront(loadingView().get());
}

void KibAutoLoginViewController::webViewDidFinishLoad(platform::WebView& webView) {
    auto request = webView.request();
    const std::string url = request ? request->URL : "";
    // Holds the page through this call, since the scripts or the arrival check may lead to its
    // release.
    auto keep = platform::sharedFrom(this);
    forgetRefusedPassword(webView);
    // The handed-over login goes only into the sign-on service's own login form.
    if (!formSent_ && isLoginFormPage(url)) {
        // Set before the scripts run, so a load finishing during them cannot send the form again.
        formSent_ = true;
        webView.stringByEvaluatingJavaScriptFromString(
            KibScriptString::assignValue("uname", loginName_));
        webView.stringByEvaluatingJavaScriptFromString(
            KibScriptString::assignValue("pwd", givenPassword_));
        webView.stringByEvaluatingJavaScriptFromString("javascript:ssoLoginForm.submit()");
    }
    // An empty login address would be found in every text and lift the cover at the first load,
    // hence the first test.
    if (!loginUrl_.empty() && url.find(loginUrl_) != std::string::npos) {
        loadingView()->setHidden(true);
    }
    // The sign-on ends at the loading address here as on the plain page: the listener is told.
    checkArrival(webView);
}

void KibAutoLoginViewController::webView_didFailLoadWithError(platform::WebView&,
                                                              const platform::WebError&) {
    // Lifts the cover so that a failed load does not leave the loading text up for good.
    loadingView()->setHidden(true);
}
