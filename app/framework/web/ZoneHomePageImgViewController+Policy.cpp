/*
 * Decides which navigations the page follows, and reads the page's share details once a load ends.
 * Advertising redirects and the app's own links are handed to the app, other non-web addresses are
 * dropped, and a first request to certain sites is cancelled and sent again with cookies.
 * hasHandled_ remembers that resend, so later navigations skip it. After a load, the page's script
 * globals are gathered into one KibShareModel, which is passed to setShareModel.
 */
#include <vector>

#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/framework/router/ZoneLinkModels.h"
#include "app/framework/web/WyxProgressWebView.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "app/message/model/KibShareModel.h"
#include "app/session/login/KibLoginSettings.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Settings.h"
#include "platform/net/URLParts.h"

using platform::WKNavigationActionPolicy;

namespace {

constexpr std::string_view kAdRedirectPath = "kib/operation/admin/ad_redirect";
constexpr std::string_view kDeviceField = "&device";
constexpr std::string_view kAppScheme = "kib://";

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Keeps empty fields, so positions stay fixed: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty field. For the last field comma is npos, and substr cuts the oversized length
// down to the end of the text.
std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const auto comma = text.find(',', start);
        fields.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// Only web pages load in the page; the app's own links are routed before this is asked.
bool isWebAddress(std::string_view address) {
    auto parts = platform::net::URLParts::parse(address);
    return parts && (parts->scheme == "http" || parts->scheme == "https");
}

// The two addresses whose first request without cookies is sent again with them.
bool wantsCookies(std::string_view address) {
    const auto& settings = platform::Settings::shared();
    const std::string course = settings.string("courseSite.address");
    return address.starts_with(course) || (!settings.string("sso.address").empty() &&
                                           address.starts_with(KibLoginSettings::loginUrl()));
}

// A result the page's script gave, as the text the share model keeps.
std::string shareText(const std::optional<platform::ScriptValue>& value) {
    if (!value || value->isNullish()) return {};
    return value->toString();
}

}  // namespace

void ZoneHomePageImgViewController::webView_decidePolicyForNavigationAction(
    platform::WKWebView& webView, const platform::WKNavigationAction& action,
    std::function<void(WKNavigationActionPolicy)> decisionHandler) {
    const std::string& address = action.request.URL;
    // A navigation without a target frame asks for a new window. The script runs for those and for
    // subframes, and the navigation itself still goes through the checks below.
    if (!action.targetFrame || !action.targetFrame->isMainFrame()) {
        webView.evaluateJavaScript(kClearLinkTargets, nullptr);
    }
    // The order matters: the first two calls act on the address as well as testing it, and the
    // short circuit ensures that at most one of them does. What is left must be http or https, so
    // a "mailto:" link is cancelled.
    if (openAdRedirect(address) || routeAppLink(address) || !isWebAddress(address)) {
        decisionHandler(WKNavigationActionPolicy::Cancel);
        return;
    }
    // The resent request arrives here too. Its Cookie header or hasHandled_ lets it pass; without
    // this check it would be cancelled and sent again without end.
    if (action.request.allHTTPHeaderFields.contains("Cookie") || hasHandled_) {
        decisionHandler(WKNavigationActionPolicy::Allow);
        return;
    }
    if (resendWithCookies(action)) {
        decisionHandler(WKNavigationActionPolicy::Cancel);
        return;
    }
    decisionHandler(WKNavigationActionPolicy::Allow);
}

bool ZoneHomePageImgViewController::openAdRedirect(const std::string& address) {
    if (!contains(address, kAdRedirectPath) || !contains(address, kDeviceField)) return false;
    // An address that does not decode, or names no circle, opens nothing; it is still an
    // advertising redirect, so the page does not follow it.
    const auto decoded = Utility::decodeUrlToUTF8(address);
    if (!decoded) return true;
    const auto device = decoded->find(kDeviceField);
    if (device == std::string::npos) return true;
    // The text from "&device" onward is split, so "&device=a,12,b,c,Name" gives five fields: field
    // 1, "12", becomes the circle's id and field 4, "Name", its name.
    const auto fields = splitAtCommas(std::string_view(*decoded).substr(device));
    if (fields.size() < 5 || fields[1].empty()) return true;
    auto circle = std::make_shared<ZoneCircle>();
    circle->setClass_id(fields[1]);
    circle->setClass_name(fields[4]);
    pushCircle(circle, nullptr, nullptr);
    return true;
}

bool ZoneHomePageImgViewController::routeAppLink(const std::string& address) {
    if (!address.starts_with(kAppScheme)) return false;
    handleJumpWith(ZoneLinkModels::operationWithLinkUrl(address));
    return true;
}

// True means that a replacement load was started and the caller must cancel the original
// navigation.
bool ZoneHomePageImgViewController::resendWithCookies(const platform::WKNavigationAction& action) {
    const std::string& address = action.request.URL;
    if (!wantsCookies(address)) return false;
    // The stored cookies go only where they belong: the login cookies to the organisation's
    // own hosts, and of the rest only those the store holds for this address.
    auto request = Utility::addCookiesForUrlString(address);
    request.cachePolicy = platform::URLRequestCachePolicy::UseProtocolCachePolicy;
    request.timeoutInterval = 60;
    if (wkWebView_) wkWebView_->loadRequest(request);
    hasHandled_ = true;
    return true;
}

void ZoneHomePageImgViewController::webView_didFinishNavigation(platform::WKWebView& webView,
                                                                const platform::WKNavigation*) {
    readShareModel(webView);
}

// All callbacks share one model, and only the one for the last global publishes it, which relies
// on the results arriving in the order they were asked for. The weak reference lets the page close
// meanwhile; the model is then dropped.
void ZoneHomePageImgViewController::readShareModel(platform::WKWebView& webView) {
    auto model = std::make_shared<KibShareModel>();
    // Taken before the scripts run, so the fallback link is the address of the page that finished,
    // even if the web view has moved on by the time the results arrive.
    const std::string pageAddress = webView.URL();
    platform::WeakRef<ZoneHomePageImgViewController> weak(this);
    const auto& globals = KibShareModel::pageGlobals();
    for (std::size_t i = 0; i < globals.size(); ++i) {
        const std::string name = globals[i].name;
        const bool last = i + 1 == globals.size();
        webView.evaluateJavaScript(name, [weak, model, name, last, pageAddress](
                                             const std::optional<platform::ScriptValue>& value,
                                             const std::optional<platform::WebError>&) {
            std::string text = shareText(value);
            if (text.empty() && name == "orvapp_share_link") text = pageAddress;
            if (text.empty() && name == "orvapp_article_title") text = defaultTitle();
            model->setValue_forGlobal(std::move(text), name);
            if (!last) return;
            if (auto self = weak.lock()) self->setShareModel(model);
        });
    }
}
