/*
 * Takes a scanned address, checks it, adds the user's id and loads the result in a web view.
 * viewDidLoad creates the web view that setCodeResult uses, so the view has to be loaded before a
 * request is made. The activity indicator starts with each new code and stops on refusal, on a
 * finished load or on a failed one.
 */
#include "app/enrolment/KibSignUpViewController.h"

#include "app/framework/base/KibPageFit.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/net/URLParts.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/web/URLRequest.h"

namespace {

constexpr double kWebWidth = 320;
}  // namespace

bool KibSignUpViewController::isLoadableAddress(const std::string& address) {
    const auto parts = platform::net::URLParts::parse(address);
    // The scheme is compared in lower case as parsed, and this test comes before the host test, so
    // an address that does not parse never reaches it.
    if (!parts || (parts->scheme != "http" && parts->scheme != "https")) return false;
    return Utility::isOrganisationHost(address);
}

std::string KibSignUpViewController::addressWithUserId(const std::string& address,
                                                       const std::string& userId) {
    // The fragment is cut off first because a query has to stand before it. With id 7,
    // "/a?x=1#top" splits into "/a?x=1" and "#top" and comes out as "/a?x=1&userId=7#top".
    const auto hash = address.find('#');
    const std::string base = address.substr(0, hash);
    const std::string fragment = hash == std::string::npos ? "" : address.substr(hash);
    std::string separator = "&";
    if (base.find('?') == std::string::npos) {
        separator = "?";
    } else if (!base.empty() && (base.back() == '?' || base.back() == '&')) {
        // A base already ending in "?" or "&" needs no separator: "/a?" becomes "/a?userId=7".
        separator = "";
    }
    return base + separator + "userId=" +
           platform::URLEscaping::escape(userId, platform::PercentEscapeSet::queryValue()) +
           fragment;
}

void KibSignUpViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    KibPageFit::standBelowBars(*view());
    webView_ = std::make_shared<platform::WebView>(
        platform::Rect{0, 0, kWebWidth, view()->bounds().height()});
    KibPageFit::fills(*webView_);
    webView_->setDelegate(platform::WeakRef<platform::WebViewDelegate>(
        static_cast<platform::WebViewDelegate*>(this)));
    view()->addSubview(webView_);
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

void KibSignUpViewController::setCodeResult(std::string codeResult) {
    codeResult_ = std::move(codeResult);
    startIndicator();
    // The check runs on the bare address, before the user's id is read or joined to it.
    if (!isLoadableAddress(codeResult_)) {
        stopIndicator();
        platform::StatusOverlay::showErrorWithStatus(kRefusedText);
        return;
    }
    const std::string userId = UserDefault::sharedUser()->userId().value_or("");
    webView_->loadRequest(
        platform::URLRequest::requestWithURL(addressWithUserId(codeResult_, userId)));
}

void KibSignUpViewController::startIndicator() {
    if (!indicatorView_) {
        indicatorView_ = std::make_shared<platform::ActivityIndicatorView>(
            platform::ActivityIndicatorViewStyle::Gray);
        indicatorView_->setFrame({150, 150, 20, 20});
        view()->addSubview(indicatorView_);
    }
    indicatorView_->startAnimating();
}

// Does nothing when no indicator exists, so repeated calls are harmless. Dropping the pointer
// makes the next startIndicator build a new one.
void KibSignUpViewController::stopIndicator() {
    if (!indicatorView_) return;
    indicatorView_->stopAnimating();
    indicatorView_->removeFromSuperview();
    indicatorView_.reset();
}

void KibSignUpViewController::webViewDidFinishLoad(platform::WebView&) {
    stopIndicator();
}

void KibSignUpViewController::webView_didFailLoadWithError(platform::WebView&,
                                                           const platform::WebError&) {
    stopIndicator();
}

void KibSignUpViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // Clears a refusal message that might otherwise stay up over the next page.
    platform::StatusOverlay::dismiss();
}
