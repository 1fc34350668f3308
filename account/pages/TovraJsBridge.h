#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/WebView.h"

// An object whose script methods a bridge may call: each selector it responds to, with what it
// does with the call's arguments.
class TovraJsBridgeTarget {
  public:
    using Arguments = std::vector<nlohmann::json>;
    using MethodTable = std::map<std::string, std::function<void(const Arguments&)>>;
    virtual ~TovraJsBridgeTarget() = default;
    virtual const MethodTable& scriptMethods() const = 0;
};

// The frame-and-scheme bridge for pages whose script context the module does not take over: it
// injects a script that defines "JSKitOnClient" with one function per method, each sending a
// hidden frame to "jscall:METHOD:ARGS", which the bridge refuses as a load and turns into a
// native call. Bound to a target, it calls the target's listed methods with the first argument;
// in its own (self) mode, its own class's script methods with all of them. Only pages the module
// trusts (its package's files, trusted hosts) are injected and answered.
class TovraJsBridge : public platform::WebViewDelegate,
                      public TovraJsBridgeTarget,
                      public std::enable_shared_from_this<TovraJsBridge> {
  public:
    using Json = nlohmann::json;
    struct Command {
        std::string method;
        Arguments arguments;
    };

    ~TovraJsBridge() override;

    // A bridge of the kind T, the web view's delegate, passing the events on to `delegate`.
    template <class T = TovraJsBridge>
    static std::shared_ptr<T> bridgeForWebView(const std::shared_ptr<platform::WebView>& webView,
                                               std::weak_ptr<platform::WebViewDelegate> delegate) {
        auto bridge = std::make_shared<T>();
        bridge->setUp(webView, std::move(delegate));
        return bridge;
    }
    void bind(std::weak_ptr<TovraJsBridgeTarget> target);
    void bind(std::weak_ptr<TovraJsBridgeTarget> target, const std::vector<std::string>& methods);
    void unbind();
    void setInterfaceName(std::string interfaceName, std::string customScheme);

    const std::string& interfaceName() const { return interfaceName_; }
    const std::string& customScheme() const { return customScheme_; }
    bool isBindControllerWithMethod() const { return bound_; }
    const std::string& methodNameLists() const { return methodNameLists_; }

    // "[obj.]fn()" or "[obj.]fn('data')" evaluated in the web view.
    void excuteJSWithObj(const std::optional<std::string>& object, const std::string& function,
                         const std::optional<std::string>& data);
    // The script that defines the object, with the name, scheme and method list.
    std::string getJavaScriptString() const;
    // The names of the selectors, colons removed, quoted and joined by commas.
    static std::string getBindMethodList(const std::vector<std::string>& selectors);
    std::string getClassMethodList() const;
    // "scheme:method:args" with args the percent-encoded JSON object {"0": …, "1": …}; none
    // with fewer than three parts. Arguments of any other shape count as none.
    static std::optional<Command> parseCommand(const std::string& address);
    // Acts on a command address when the web view's page is trusted.
    void javaScriptCommand(const std::string& address);

    const MethodTable& scriptMethods() const override;

    bool webView_shouldStartLoadWithRequest(platform::WebView& webView,
                                            const platform::URLRequest& request,
                                            platform::WebViewNavigationType type) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override;

  private:
    void setUp(const std::shared_ptr<platform::WebView>& webView,
               std::weak_ptr<platform::WebViewDelegate> delegate);
    bool ours(const platform::WebView& webView) const;
    bool pageIsTrusted() const;
    std::vector<std::string> listedNames() const;

    std::weak_ptr<platform::WebView> webView_;
    std::weak_ptr<TovraJsBridgeTarget> controller_;
    std::weak_ptr<platform::WebViewDelegate> webViewDelegate_;
    std::string interfaceName_ = "JSKitOnClient";
    std::string customScheme_ = "jscall";
    bool bound_ = false;
    std::string methodNameLists_;
    std::vector<std::string> boundNames_;
};

// A bridge whose own script methods are "getString", "myPageColse", "loginOut" and
// "methodWithJsonPara"; only getString does anything (it keeps the first argument).
class AuthUserBridge : public TovraJsBridge {
  public:
    const MethodTable& scriptMethods() const override;
    // What the last getString call handed over first; none for an empty list.
    const std::optional<Json>& lastString() const { return lastString_; }
    std::optional<Json> getString(const Arguments& arguments);

  private:
    std::optional<Json> lastString_;
    mutable MethodTable table_;
};
