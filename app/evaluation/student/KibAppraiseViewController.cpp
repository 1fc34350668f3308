/*
 * Loads one web page for a class and the current user, with a spinner during the wait. viewDidLoad
 * makes the web view and the spinner, so it has to run before setCourse, which starts loading at
 * once. First loads and reloads both go through webViewLoadContent, which reads the user id and
 * the site setting afresh each time.
 */
#include "app/evaluation/student/KibAppraiseViewController.h"

#include "app/framework/base/KibPageFit.h"
#include "app/session/UserDefault.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/ActivityIndicatorView.h"

void KibAppraiseViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    KibPageFit::standBelowBars(*view());
    webView_ = std::make_shared<platform::WebView>(view()->bounds());
    KibPageFit::fills(*webView_);
    webView_->setDelegate(platform::WeakRef<platform::WebViewDelegate>(this));
    view()->addSubview(webView_);
    indicatorView_ = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::Gray);
    indicatorView_->setFrame({150, 150, 20, 20});
    indicatorView_->startAnimating();
    view()->addSubview(indicatorView_);
}

std::string KibAppraiseViewController::assessAddress(const std::string& site,
                                                     const std::string& classId,
                                                     const std::string& userId) {
    const auto& value = platform::PercentEscapeSet::queryValue();
    // Only the values are escaped, so the separators keep their meaning. Class "12" and user "7"
    // give the site followed by "/kib/html/stu/assessPage?trainId=12&userId=7".
    return site + kPath + "?trainId=" + platform::URLEscaping::escape(classId, value) +
           "&userId=" + platform::URLEscaping::escape(userId, value);
}

void KibAppraiseViewController::setCourse(std::shared_ptr<KibClass> course) {
    course_ = std::move(course);
    webViewLoadContent();
}

void KibAppraiseViewController::webViewLoadContent() {
    // A missing class, class id or user id becomes an empty query value, and the request is sent
    // all the same.
    const std::string classId =
        course_ ? platform::Json::text(course_->class_id()).value_or("") : "";
    const std::string userId = UserDefault::sharedUser()->userId().value_or("");
    const auto address =
        assessAddress(platform::Settings::shared().string("community.address"), classId, userId);
    indicatorView_->startAnimating();
    webView_->loadRequest(platform::URLRequest::requestWithURL(address));
}

void KibAppraiseViewController::webViewDidFinishLoad(platform::WebView&) {
    // A finished load takes away the error view that an earlier failure put up.
    hideNetworkErrorView();
    indicatorView_->stopAnimating();
}

void KibAppraiseViewController::webView_didFailLoadWithError(platform::WebView&,
                                                             const platform::WebError& error) {
    // An error from another domain only stops the spinner and brings up no error view.
    if (error.domain == platform::WebError::kURLDomain) showNetworkErrorWithFrame(view()->frame());
    indicatorView_->stopAnimating();
}
