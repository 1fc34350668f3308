/*
 * Runs a questionnaire task in a web view, from reporting its start to reporting its progress. The
 * first appearance sends the start, and only its success leads to taskStarted(), which picks the
 * address by resource type: asked from the server or taken from the task. Both ways end in
 * loadWithLoginCookies(), which decides whether cookies go along. The navigation delegate then
 * watches where the web view goes. Task and class must be set before the page appears, since the
 * ids are read from them at that moment.
 */
#include "app/evaluation/questionnaire/WyxQuestionnaireViewController.h"

#include "app/framework/web/WyxProgressWebView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/utility/Utility.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

// Pushed on its own by its openers, which give it no back item.
void WyxQuestionnaireViewController::initNav() {
    setLeftBarButtonBack();
}

void WyxQuestionnaireViewController::initView() {
    webView_ =
        platform::make<WyxProgressWebView>(view()->bounds(), platform::WKWebViewConfiguration{});
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    // The page owns the web view, so the delegate reference back to the page is weak. The cast
    // selects the delegate base of this class.
    webView_->setNavigationDelegate(platform::WeakRef<platform::WKNavigationDelegate>(
        static_cast<platform::WKNavigationDelegate*>(this)));
    view()->addSubview(webView_);
}

void WyxQuestionnaireViewController::setTask(std::shared_ptr<WyxRevTask> task) {
    task_ = std::move(task);
    navigationItem().setTitle(task_ ? platform::Json::text(task_->name()).value_or("") : "");
}

std::string WyxQuestionnaireViewController::periodId() const {
    return revClass_ ? platform::Json::text(revClass_->period_id()).value_or("") : "";
}

// A missing task gives no value, whereas periodId() gives an empty string for a missing class.
std::optional<std::string> WyxQuestionnaireViewController::taskId() const {
    return task_ ? platform::Json::text(task_->taskId()) : std::nullopt;
}

void WyxQuestionnaireViewController::viewDidAppear(bool animated) {
    WyxTemplateViewController::viewDidAppear(animated);
    // The page can appear again, for example after a page above it is popped; the flag keeps the
    // start from being reported twice and the questionnaire from being reloaded.
    if (started_) return;
    started_ = true;
    requestTaskInit();
}

void WyxQuestionnaireViewController::requestTaskInit() {
    platform::StatusOverlay::showWithStatus(kInitializing);
    auto self = platform::sharedFrom(this);
    // The success callback holds the page strongly, so it can call taskStarted() without a check.
    // A failure only shows the server's message, and no address is loaded.
    pageRequests().keep(KibHTTPEngine::sharedEngine()->online_revise_taskInitWithTaskId(
        taskId(), periodId(), [self](const KibHTTPEngine::Payload&) { self->taskStarted(); },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
        }));
}

void WyxQuestionnaireViewController::taskStarted() {
    if (!task_) return;
    // Type 3 needs a second request before there is an address; type 4 already carries it in
    // resName and can load at once.
    if (task_->resType() == kQuestionnaireResource) return requestQuestionnaireURL();
    if (task_->resType() != kSurveyLink) return;
    const auto address = surveyAddress(platform::Json::text(task_->resName()).value_or(""));
    // Stored back in the task, so a later pass finds the "http" prefix and adds nothing.
    task_->setResName(address);
    loadWithLoginCookies(address);
    platform::StatusOverlay::dismiss();
}

void WyxQuestionnaireViewController::requestQuestionnaireURL() {
    platform::StatusOverlay::showWithStatus(kFetchingAddress);
    platform::WeakRef<WyxQuestionnaireViewController> weakSelf(this);
    request_ = KibHTTPEngine::sharedEngine()->online_revise_requestQuestionnaireWithResId(
        task_ ? platform::Json::text(task_->resId()) : std::nullopt,
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Kept in url_ before loading, so url() returns the address being opened.
            self->url_ = answer ? platform::Json::text(*answer).value_or("") : "";
            self->loadWithLoginCookies(self->url_);
            self->removeNetworkErrorView();
            platform::StatusOverlay::dismiss();
        },
        [weakSelf](const OrvRequestError&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The error view's retry can reach this request again through reloadData(), without
            // reporting the task's start a second time.
            self->showNetworkErrorView();
            platform::StatusOverlay::dismiss();
        });
}

void WyxQuestionnaireViewController::viewWillDisappear(bool animated) {
    WyxTemplateViewController::viewWillDisappear(animated);
    // Stops a pending address request before the progress goes out, as its answer is of no use to
    // a page being left.
    if (auto running = request_.lock()) running->cancel();
    requestTaskUpdate();
}

void WyxQuestionnaireViewController::requestTaskUpdate() {
    platform::StatusOverlay::showWithStatus(kUpdating);
    // The finished task's progress goes out whatever the page does; only a page still shown
    // tells of a failure.
    platform::WeakRef<WyxQuestionnaireViewController> weakSelf(this);
    KibHTTPEngine::sharedEngine()->online_revise_taskUpdateProgressWithTaskId(
        taskId(), periodId(), kCompleteProgress,
        [weakSelf](const KibHTTPEngine::Payload&) {
            if (stillShown(weakSelf)) platform::StatusOverlay::dismiss();
        },
        [weakSelf](const OrvRequestError&) {
            if (stillShown(weakSelf)) platform::StatusOverlay::showInfoWithStatus(kUpdateFailed);
        });
    platform::StatusOverlay::dismiss();
}

// The single way into the web view for addresses chosen by this page, so the host check cannot be
// bypassed by one of them.
void WyxQuestionnaireViewController::loadWithLoginCookies(const std::string& address) {
    webView_->loadRequest(Utility::isOrganisationHost(address)
                              ? Utility::addCookiesForUrlString(address)
                              : platform::URLRequest::requestWithURL(address));
}

std::string WyxQuestionnaireViewController::surveyAddress(const std::string& resName) {
    return resName.starts_with("http") ? resName : "http://" + resName;
}

bool WyxQuestionnaireViewController::isSurveyHome(std::string_view address) {
    const auto& settings = platform::Settings::shared();
    for (const char* key : {kSurveyHomeKey, kSurveySecureHomeKey}) {
        const auto home = settings.string(key);
        // A setting that is absent reads as empty and is skipped; otherwise an empty address would
        // count as the survey home.
        if (!home.empty() && address == home) return true;
    }
    return false;
}

std::string WyxQuestionnaireViewController::loggedAddress(std::string_view address) {
    // With neither mark present find_first_of gives npos and substr keeps the whole text;
    // "a/b?x=1#y" becomes "a/b". Values carried in the query thus stay out of the log.
    return std::string(address.substr(0, address.find_first_of("?#")));
}

void WyxQuestionnaireViewController::webView_decidePolicyForNavigationAction(
    platform::WKWebView&, const platform::WKNavigationAction& action,
    std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) {
    const auto& address = action.request.URL;
    KIB_LOG_INFO("url is : " + loggedAddress(address));
    if (isSurveyHome(address)) {
        // WebKit expects one decision for each navigation, so each path calls the handler exactly
        // once. Here the old navigation is cancelled before the replacement load starts, which
        // passes through this method in its turn.
        decisionHandler(platform::WKNavigationActionPolicy::Cancel);
        loadWithLoginCookies(platform::Settings::shared().string(kMainSiteHomeKey));
        return;
    }
    decisionHandler(platform::WKNavigationActionPolicy::Allow);
}
