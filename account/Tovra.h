#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/TovraLoginService.h"
#include "account/chain/TovraChainCallbacks.h"
#include "account/request/TovraMutableRequest.h"

namespace platform {
class ScriptContext;
class WebView;
}  // namespace platform

// The account module's public face: its set-up with the app's client key, secret and name, and
// the login through the operator's account service.
class Tovra {
  public:
    // The code of a login the module cannot start.
    static constexpr std::int64_t kCannotStartLogin = -899420;

    static constexpr const char* kUserAgentKey = "TovrinUserAgent";
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;

    // Sets the module up, every call again: the three values, the user agent (made once and
    // stored), a new random UUID, the fake UUID, the versions; then refreshes a stale
    // trusted-domain list in the background and marks the module initialised.
    static void initWithSelfKey(const std::string& selfKey, const std::string& appSecret,
                                const std::string& appName);
    // The operations below marked "checked" fail at once with kCannotStartLogin before
    // initialisation.
    // Checked; an error with a time-stamp code renews the server-time offset first.
    static void getMobileAccessCode(const std::string& mode, Success success, Failure failure);
    // Checked.
    static void requestWithBaseURL(const std::string& url, const TovraParams& params,
                                   const std::string& method, Success success, Failure failure);
    // On a background queue; the callbacks on the main loop.
    static void getDomailList(Success success, Failure failure);
    static void canGetMobile(Success success, Failure failure);
    // -30001 and -10009 (processTimeStamp) or -9999 (processTimeStamp2): the service time from
    // the error's "timeStamp", else one server-time request.
    static void processTimeStamp(const std::optional<TovraError>& error);
    static void processTimeStamp2(const std::optional<TovraError>& error);
    static void getServerTimeStampValue();
    static std::string getCurrentDeviceId();
    static std::string getInnerSign(const std::optional<std::string>& text,
                                    const std::optional<std::string>& secret);
    static std::string getInnerParas(const TovraParams& params, const std::string& secret);
    static std::string getSDKVersion();
    static void clearCache();
    // Runs the login pages (in a window of their own without a presenting page) and calls
    // exactly one callback on the main run loop: through an installed login service, else the
    // module's own pages; before initialisation, the failure with kCannotStartLogin at once.
    static void login(const std::shared_ptr<LoginConfigMode>& config,
                      const std::shared_ptr<platform::ViewController>& controller,
                      TovraLoginService::Success success, TovraLoginService::Failure failure);

    // The floating mini login window over the app's page; not checked: it goes ahead before
    // initialisation too. Exactly one callback, on the main run loop.
    static void MINILogin(const std::shared_ptr<LoginConfigMode>& config,
                          const std::shared_ptr<platform::ViewController>& controller,
                          TovraLoginService::Success success, TovraLoginService::Failure failure);

    // Checked. Pre-retrieval for a page of the host's own: its answer goes to the page's
    // "callBackbridgePreGetMobile" ({"result": "-2"} when neither the page nor the address is
    // trusted, {"result": "-1"} when the request fails); the success callback is never called.
    static void authWithCustomWebAddress(const std::string& address,
                                         const std::shared_ptr<platform::WebView>& webView,
                                         Success success, Failure failure);
    // Sends the JSON text ("{}" for none) to the context's "callBackbridgePreGetMobile".
    static void TovraJSMethodCallBackbridgePreGetMobile(
        const std::string& json, const std::shared_ptr<platform::ScriptContext>& context);

    // The smaller modules' operations (Tovra+Modules.cpp). Checked: before initialisation the
    // failure callback runs at once with kCannotStartLogin and nothing is sent. An error passes
    // through its time fix (processTimeStamp for the device settings and QR login,
    // processTimeStamp2 for the my page and the outside accounts) before the caller sees it.
    // QR login: the pre-login page for the scanned code's uuid over the controller.
    static void loadUuid(const std::string& uuid, const std::string& token,
                         const std::shared_ptr<platform::ViewController>& controller,
                         Success success, Failure failure);
    // The my page over the controller; a -7003 error carries the page it leaves open.
    static void openMyPage(const std::string& accessToken,
                           const std::shared_ptr<platform::ViewController>& controller,
                           Success success, Failure failure);
    static void getMyPageCookie(const std::string& accessToken, Success success, Failure failure);
    static void setDeviceSwitch(bool on, const std::string& token, Success success,
                                Failure failure);
    static void getDeviceSwitchStatus(const std::string& token, Success success, Failure failure);
    static void removeDeviceInfo(const std::string& deviceId, const std::string& token,
                                 Success success, Failure failure);
    static void removeDevicesInfo(const std::string& token, Success success, Failure failure);
    static void getUserDevicesInfo(const std::string& token, Success success, Failure failure);
    static void weChatTokenVerify(const std::string& token, const std::string& openId,
                                  const std::string& appId, Success completion, Failure fail);
    static void weChatCodeVerify(const std::string& code, const std::string& appId,
                                 Success completion, Failure fail);
    static void weChatBindAcc(const std::string& token, const std::string& openId,
                              const std::string& appId, const std::string& mobile,
                              const std::string& dynamicCheck, Success completion, Failure fail);
    static void qqTokenVerify(const std::string& token, Success completion, Failure fail);
    static void qqBindAcc(const std::string& token, const std::string& mobile,
                          const std::string& dynamicCheck, Success completion, Failure fail);
    static void weiboTokenVerify(const std::string& token, Success completion, Failure fail);
    static void weiboBindAcc(const std::string& token, const std::string& mobile,
                             const std::string& dynamicCheck, Success completion, Failure fail);

    // The module's form of a caller's configuration (the caller's object is left alone): the
    // partner-login bits as keys joined with "|", the login way as digit codes ("zm|dm" gives
    // "1|2"), the login mode as letter codes ("1" gives "dm"). Nothing for nothing.
    static std::shared_ptr<LoginConfigMode> convertConfigMode(
        const std::shared_ptr<const LoginConfigMode>& config);

    // The set-up values (empty before initWithSelfKey), read from the module-wide data.
    static std::string selfKey();
    static std::string appName();
    static bool hasAppSecret();
    // What runs the login pages; none until the module's pages or a test put one in.
    // SharedInstances::resetAll() takes it out again.
    static void setLoginService(std::shared_ptr<TovraLoginService> service);
};
