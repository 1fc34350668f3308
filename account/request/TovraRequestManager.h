#pragma once

#include <memory>
#include <string>

#include "account/core/TovraResponseBlock.h"
#include "account/request/TovraMutableRequest.h"

class LoginConfigMode;

namespace platform {
class ViewController;
class WebView;
}  // namespace platform

// One class operation per request of the account module to the operator's account service: the
// signed open-API services, device binding, the trusted-domain list, the page-package update and
// download, the gateway calls that identify the phone number, and the log uploads. Any thread;
// answers arrive on the main loop through the response callback (the immediate failures on the
// calling thread). Every request on the URL session carries the "guid" header.
class TovraRequestManager {
  public:
    static constexpr std::int64_t kNoNetwork = -899401;
    static constexpr std::int64_t kGatewayFailed = -899405;
    static constexpr const char* kGatewayPath = "/openapi/gateway/pe.do";

    // The generic signed request; without network, "connection_error" -899401 at once with the
    // caller's tag.
    static void requestWithBaseURL(const std::string& url, const TovraParams& params,
                                   const std::string& method, bool encrypt, const std::string& tag,
                                   TovraResponseBlock block);

    static void requestMyPageCookie(const std::string& accessToken, TovraResponseBlock block);
    // The device operations send their own tags ("10" to "14"); the tag argument is not used.
    static void setDeviceSwitch(bool on, const std::string& accessToken, const std::string& tag,
                                TovraResponseBlock block);
    static void getDeviceSwitchStatus(const std::string& accessToken, const std::string& tag,
                                      TovraResponseBlock block);
    static void removeDeviceInfo(const std::string& accessToken, const std::string& deviceId,
                                 const std::string& tag, TovraResponseBlock block);
    static void removeDevicesInfoParam(const std::string& accessToken, const std::string& tag,
                                       TovraResponseBlock block);
    static void getUserDevicesInfo(const std::string& accessToken, const std::string& tag,
                                   TovraResponseBlock block);
    static void weChatTokenVerify(const std::string& token, const std::string& openId,
                                  const std::string& appId, TovraResponseBlock block);
    static void weChatCodeVerify(const std::string& code, const std::string& appId,
                                 TovraResponseBlock block);
    static void weChatBindAcc(const std::string& token, const std::string& openId,
                              const std::string& appId, const std::string& mobile,
                              const std::string& dynamicCheck, TovraResponseBlock block);
    static void qqTokenVerify(const std::string& token, TovraResponseBlock block);
    static void qqBindAcc(const std::string& token, const std::string& mobile,
                          const std::string& dynamicCheck, TovraResponseBlock block);
    static void weiboTokenVerify(const std::string& token, TovraResponseBlock block);
    static void weiboBindAcc(const std::string& token, const std::string& mobile,
                             const std::string& dynamicCheck, TovraResponseBlock block);

    static void bindUserDevice(const std::string& confirmCode, TovraResponseBlock block);
    static void getDomailList(TovraResponseBlock block);
    static void updateHtmlCssFilek(TovraResponseBlock block);
    static void downLoadFile(const std::string& url, const std::string& path,
                             TovraResponseBlock block);

    // The gateway calls. On the cellular network they go out on the URL session as POST with
    // "guid"; off it as a GET on the raw socket, without headers.
    static void preGetMobileAccessCode(const std::string& mode, TovraResponseBlock block);
    static void canGetMobile(TovraResponseBlock block);
    // With a trusted-domain record its "requestUrl" replaces the address; without one the
    // address must be on a trusted get-mobile host, else "local error" -1 at once.
    static void requestNetWithURLStr(const std::string& url, const TovraParams& params,
                                     TovraResponseBlock block);
    static void preGetMobileRedirect(const std::string& url, TovraResponseBlock block);

    // The login log, the error log and the response log.
    struct LoginLog {
        std::string fun, type, isAuthResult, successMsg, tag, mobilePhone, preGetMobileResult,
            preFailMsg, accessCode, bussinessType, failMsg, operatorType;
    };
    static void uploadLogNew(const LoginLog& log, TovraResponseBlock block);
    static void uploadErrorInfoLog(const std::string& fun, const std::string& jsonStr,
                                   TovraResponseBlock block);
    static void uploadResponseLogWithOptionAction(const std::string& action,
                                                  const std::string& desc, const std::string& code,
                                                  TovraResponseBlock block);
    static void addOptionException(const std::string& errorInfo, const std::string& optionName);
    // The error log's record of a failed step, before it is written.
    static nlohmann::json optionExceptionRecord(const std::string& errorInfo,
                                                const std::string& optionName);

    // The full-screen login page (TovraRequestManager+Pages.cpp): presented modally over the
    // controller, or without one in a window of the module's own one level above the app's,
    // fading in over 0.2 s (-899423 at once when the app has no window). A login already on
    // screen ends first with -899404, so its caller is answered and its window goes.
    static constexpr double kWindowFade = 0.2;
    static void authorizeLogin(const std::string& fileName,
                               const std::shared_ptr<const LoginConfigMode>& config,
                               const std::shared_ptr<platform::ViewController>& controller,
                               TovraResponseBlock block);
    // The my page (TovraRequestManager+Pages.cpp): the cookie answer's list opened with the app
    // secret, the page of the kind with its block, address and title "我的", presented in a
    // navigation controller without its bar over the controller, animated. Without a
    // controller, or for a kind that has no page, -899423 at once.
    static void sendAccountOpenMyPage(const nlohmann::json& answer,
                                      const std::shared_ptr<platform::ViewController>& controller,
                                      int type, TovraResponseBlock block);
    // The mini login window in a window of the module's own one level above the app's, at once
    // (no fade), its orientations copied from the controller (-899423 at once when the app has
    // no key window). A login already on screen ends first with -899404.
    static void MINIAuthorizeLogin(const std::string& fileName,
                                   const std::shared_ptr<const LoginConfigMode>& config,
                                   const std::shared_ptr<platform::ViewController>& controller,
                                   const std::shared_ptr<platform::WebView>& webView,
                                   TovraResponseBlock block);
    // The orientation mask of an orientation's name; 30 (all four) for any other text.
    static unsigned getOrientationMasdkFromStr(const std::string& name);

    // What the logs derive from the network: networktype and onlinetype (nothing on 3G, 2G or
    // an unknown radio).
    struct NetworkTypes {
        std::string networktype;
        std::optional<std::string> onlinetype;
    };
    static NetworkTypes derivedNetworkTypes(const std::string& status, int radio,
                                            bool cellularDataOn);

    static TovraParams loginLogFields(const LoginLog& log);
    static TovraParams responseLogFields(const std::string& action, const std::string& desc,
                                         const std::string& code);

    // A standard field's text, as the module's parameter table makes it.
    static std::string standardField(const std::string& name);
    static TovraError noNetworkError();

  private:
    static void gatewayCall(const std::string& address, const std::string& mode,
                            TovraResponseBlock block);
    static void sendGateway(TovraMutableRequest request, TovraResponseBlock block);
    static void signedService(const std::string& path, const TovraParams& params,
                              const std::string& tag, TovraResponseBlock block);
    static void postLog(const std::string& path, const TovraParams& params, const std::string& tag,
                        const std::string& noNetworkTag, TovraResponseBlock block);
};
