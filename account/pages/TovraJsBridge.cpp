/*
 * Lets page scripts call native methods by steering a hidden frame to an address made of scheme,
 * method and arguments. When a page finishes loading, a script defining the callable functions is
 * injected; each call then comes back as a load request, which is refused, parsed and looked up in
 * a method table. The bound_ flag picks that table: the target's or the bridge's own. setUp has to
 * come first, as it makes the bridge the web view's delegate and resets names and binding. Web
 * view, target and outer delegate are held weakly and locked at each use.
 */
#include "account/pages/TovraJsBridge.h"

#include <algorithm>

#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraUtil.h"
#include "account/pages/TovraHTMLLoadViewController.h"
#include "account/pages/TovraScriptText.h"

namespace {

// Defines the object once per page; every call sends the hidden frame to the command address.
constexpr const char* kBridgeScript = R"JS((function () {
    var messagingIframe;
    var bridge = '%NAME%';
    var CUSTOM_PROTOCOL_SCHEME = '%SCHEME%';
    if (window[bridge]) { return }
    function _createQueueReadyIframe(doc) {
        messagingIframe = doc.createElement('iframe');
        messagingIframe.style.display = 'none';
        doc.documentElement.appendChild(messagingIframe);
    }
    window[bridge] = {};
    var methods = [%METHODS%];
    for (var i = 0; i < methods.length; i++) {
        var method = methods[i];
        var code = "(window[bridge])[method] = function " + method + "() {messagingIframe.src = CUSTOM_PROTOCOL_SCHEME + ':' + arguments.callee.name + ':' + encodeURIComponent(JSON.stringify(arguments));}";
        eval(code);
    }
    _createQueueReadyIframe(document);
})();)JS";

// The search resumes after the inserted text, so a replacement that contains the mark is not
// expanded again. The mark must not be empty, or the loop would not end.
std::string replaced(std::string text, const std::string& mark, const std::string& with) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + with.size()))
        text.replace(at, mark.size(), with);
    return text;
}

std::vector<std::string> splitColons(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(':', start);
        // For the last part at is npos, and substr cuts the oversized count to what remains. Empty
        // parts are kept: "a::b" gives "a", "" and "b".
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string withoutColons(std::string name) {
    name.erase(std::remove(name.begin(), name.end(), ':'), name.end());
    return name;
}

}  // namespace

TovraJsBridge::~TovraJsBridge() {
    if (auto view = webView_.lock()) view->setDelegate(nullptr);
}

// shared_from_this() needs a shared_ptr that already owns the bridge, so a constructor could not
// do this. Custom names must be set afterwards, because the defaults are put back here.
void TovraJsBridge::setUp(const std::shared_ptr<platform::WebView>& webView,
                          std::weak_ptr<platform::WebViewDelegate> delegate) {
    webView_ = webView;
    if (webView) webView->setDelegate(std::weak_ptr<platform::WebViewDelegate>(shared_from_this()));
    webViewDelegate_ = std::move(delegate);
    interfaceName_ = "JSKitOnClient";
    customScheme_ = "jscall";
    bound_ = false;
    methodNameLists_.clear();
}

void TovraJsBridge::bind(std::weak_ptr<TovraJsBridgeTarget> target) {
    controller_ = std::move(target);
    bound_ = false;
    methodNameLists_.clear();
    boundNames_.clear();
}

void TovraJsBridge::bind(std::weak_ptr<TovraJsBridgeTarget> target,
                         const std::vector<std::string>& methods) {
    controller_ = std::move(target);
    bound_ = true;
    // The quoted list goes into the script, while boundNames_ holds the same names plain for
    // checking incoming calls.
    methodNameLists_ = getBindMethodList(methods);
    boundNames_.clear();
    for (const auto& selector : methods) boundNames_.push_back(withoutColons(selector));
}

void TovraJsBridge::unbind() {
    if (auto view = webView_.lock()) view->setDelegate(nullptr);
    // Once this is empty, ours() fails for every web view, so late events are ignored and loads
    // are let through.
    webView_.reset();
    controller_.reset();
    bind(std::weak_ptr<TovraJsBridgeTarget>());
}

void TovraJsBridge::setInterfaceName(std::string interfaceName, std::string customScheme) {
    interfaceName_ = std::move(interfaceName);
    customScheme_ = std::move(customScheme);
}

void TovraJsBridge::excuteJSWithObj(const std::optional<std::string>& object,
                                    const std::string& function,
                                    const std::optional<std::string>& data) {
    auto view = webView_.lock();
    if (!view) return;
    // Empty data counts as no data. Object "app", function "done" and data "ok" give
    // app.done('ok'); without data the call is app.done().
    auto call = !data || data->empty() ? function + "()"
                                       : function + "('" + TovraScriptText::escaped(*data) + "')";
    if (object) call = *object + "." + call;
    view->stringByEvaluatingJavaScriptFromString(call);
}

std::string TovraJsBridge::getBindMethodList(const std::vector<std::string>& selectors) {
    std::string list;
    for (const auto& selector : selectors)
        list += (list.empty() ? "\"" : ",\"") + withoutColons(selector) + "\"";
    return list;
}

std::string TovraJsBridge::getClassMethodList() const {
    std::vector<std::string> names;
    for (const auto& [selector, method] : scriptMethods()) {
        // The script uses each name as a function name in the code it evaluates, where a dot would
        // be a syntax error.
        if (selector.find('.') == std::string::npos) names.push_back(selector);
    }
    return getBindMethodList(names);
}

std::vector<std::string> TovraJsBridge::listedNames() const {
    if (bound_) return boundNames_;
    std::vector<std::string> names;
    for (const auto& [selector, method] : scriptMethods()) names.push_back(withoutColons(selector));
    return names;
}

std::string TovraJsBridge::getJavaScriptString() const {
    auto script = replaced(kBridgeScript, "%NAME%", interfaceName_);
    script = replaced(std::move(script), "%SCHEME%", customScheme_);
    return replaced(std::move(script), "%METHODS%",
                    bound_ ? methodNameLists_ : getClassMethodList());
}

// The address "jscall:getString:%7B%220%22%3A%22x%22%7D" gives the method "getString" and the one
// argument "x". Colons inside the arguments must arrive percent-encoded, since a bare one would
// end the third part early.
std::optional<TovraJsBridge::Command> TovraJsBridge::parseCommand(const std::string& address) {
    const auto parts = splitColons(address);
    if (parts.size() < 3) return std::nullopt;
    Command command{parts[1], {}};
    const auto decoded = TovraUtil::removingPercentEncoding(parts[2]);
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // command goes on without arguments.
    const auto object = Json::parse(decoded.value_or(""), nullptr, false);
    if (!object.is_object()) return command;
    for (std::size_t i = 0;; ++i) {
        auto it = object.find(std::to_string(i));
        // The first gap ends the list: keys "0" and "2" give one argument.
        if (it == object.end()) break;
        command.arguments.push_back(*it);
    }
    return command;
}

// The decision rests on the address of the web view's current request, not on the command. Without
// a web view or a request the answer is no.
bool TovraJsBridge::pageIsTrusted() const {
    auto view = webView_.lock();
    if (!view || !view->request()) return false;
    const auto address = view->request()->URL;
    if (address.rfind("file:", 0) == 0) return TovraHTMLLoadViewController::isPackageFile(address);
    return TovraSDKgetDomailListResponseModel::isTrustPageHost(address);
}

void TovraJsBridge::javaScriptCommand(const std::string& address) {
    if (!pageIsTrusted()) return;
    auto command = parseCommand(address);
    if (!command) return;
    const auto names = listedNames();
    if (std::find(names.begin(), names.end(), command->method) == names.end()) return;
    // Names are listed without colons, but the table is keyed by selector: getString("x") looks up
    // "getString:", while getString() looks up "getString" and does nothing if the table lacks it.
    const auto selector = command->method + (command->arguments.empty() ? "" : ":");
    if (bound_) {
        auto target = controller_.lock();
        if (!target) return;
        const auto& table = target->scriptMethods();
        auto method = table.find(selector);
        if (method == table.end()) return;
        Arguments first;
        if (!command->arguments.empty()) first.push_back(command->arguments.front());
        method->second(first);
        return;
    }
    const auto& table = scriptMethods();
    auto method = table.find(selector);
    if (method != table.end()) method->second(command->arguments);
}

const TovraJsBridgeTarget::MethodTable& TovraJsBridge::scriptMethods() const {
    static const MethodTable none;
    return none;
}

bool TovraJsBridge::ours(const platform::WebView& webView) const {
    return webView_.lock().get() == &webView;
}

// A command address is refused as a load even when the command is not carried out, so it reaches
// neither the page nor the outer delegate.
bool TovraJsBridge::webView_shouldStartLoadWithRequest(platform::WebView& webView,
                                                       const platform::URLRequest& request,
                                                       platform::WebViewNavigationType type) {
    if (!ours(webView)) return true;
    if (request.URL == "about:blank") return false;
    if (request.URL.rfind(customScheme_, 0) == 0) {
        javaScriptCommand(request.URL);
        return false;
    }
    if (auto delegate = webViewDelegate_.lock())
        return delegate->webView_shouldStartLoadWithRequest(webView, request, type);
    return true;
}

void TovraJsBridge::webViewDidStartLoad(platform::WebView& webView) {
    if (!ours(webView)) return;
    if (auto delegate = webViewDelegate_.lock()) delegate->webViewDidStartLoad(webView);
}

void TovraJsBridge::webViewDidFinishLoad(platform::WebView& webView) {
    if (!ours(webView)) return;
    // The object is looked for first so that a repeated finish event does not inject the script
    // again. Injection comes before the delegate is told, so its handler can already count on the
    // object.
    if (pageIsTrusted() && webView.stringByEvaluatingJavaScriptFromString(
                               "typeof window." + interfaceName_ + " == 'object'") != "true")
        webView.stringByEvaluatingJavaScriptFromString(getJavaScriptString());
    if (auto delegate = webViewDelegate_.lock()) delegate->webViewDidFinishLoad(webView);
}

void TovraJsBridge::webView_didFailLoadWithError(platform::WebView& webView,
                                                 const platform::WebError& error) {
    if (!ours(webView) || error.code == -999) return;
    if (auto delegate = webViewDelegate_.lock())
        delegate->webView_didFailLoadWithError(webView, error);
}

const TovraJsBridgeTarget::MethodTable& AuthUserBridge::scriptMethods() const {
    if (table_.empty()) {
        // The table is filled on first use from a const method, yet getString changes the bridge,
        // hence the cast. The captured pointer stays valid because the table is a member of the
        // same object.
        auto* self = const_cast<AuthUserBridge*>(this);
        table_ = {{"getString:", [self](const Arguments& a) { self->getString(a); }},
                  {"myPageColse:", [](const Arguments&) {}},
                  {"loginOut:", [](const Arguments&) {}},
                  {"methodWithJsonPara:", [](const Arguments&) {}}};
    }
    return table_;
}

// An empty list clears the kept value instead of leaving the previous one.
std::optional<nlohmann::json> AuthUserBridge::getString(const Arguments& arguments) {
    lastString_ = arguments.empty() ? std::nullopt : std::optional<Json>(arguments.front());
    return lastString_;
}
