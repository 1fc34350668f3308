#pragma once

#include <memory>
#include <string>

#include "account/chain/TovraChainCallbacks.h"
#include "account/request/TovraMutableRequest.h"

class LoginConfigMode;

namespace platform {
class ViewController;
}

// The login chain's result layer: what a caller may see of a retrieval's answer.
class TovraLoginResultFilter {
  public:
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;

    // The full-screen login through the next layer down (TovraLoginResultFilter+Login.cpp).
    static void login(const std::shared_ptr<const LoginConfigMode>& config,
                      const std::shared_ptr<platform::ViewController>& controller,
                      TovraChainCallbacks::LoginSuccess success, Failure failure);
    static void MINIAuthorizeLogin(const std::shared_ptr<const LoginConfigMode>& config,
                                   const std::shared_ptr<platform::ViewController>& controller,
                                   TovraChainCallbacks::LoginSuccess success, Failure failure);
    static constexpr const char* kLoginTokenKey = "kTovraSDKLoginToken";
    static constexpr const char* kLoginTokenIsReady = "kTovrraSDKLoginTokenIsReady";
    // The keys a caller may see, copied in their order; the key argument is not consulted.
    static nlohmann::ordered_json makeCallBackInfo(const nlohmann::json& result,
                                                   const std::string& key);
    // {"appKey", "openId"} sealed for the service in the keychain, and its notice; nothing
    // without an open id or an app key.
    static void storeLoginToken(const nlohmann::json& result);
    static void preGetMobileAccessCode(const std::string& mode, Success success, Failure failure);
    static void canGetMobile(Success success, Failure failure);
    static void requestNetWithURLStr(const std::string& url, const TovraParams& params,
                                     Success success, Failure failure);
    static void getDomailList(Success success, Failure failure);
    // A copy of the answer without the keys.
    static nlohmann::json without(const nlohmann::json& answer,
                                  std::initializer_list<const char*> keys);
};
