#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "account/chain/TovraChainCallbacks.h"
#include "account/request/TovraMutableRequest.h"

class LoginConfigMode;

namespace platform {
class ViewController;
}

// The login chain's log layer: reports retrieval outcomes to the service's login log.
class TovraUploadLoginLog {
  public:
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;
    static constexpr const char* kLoginWayKey = "kTovrinSaveforloginWay";

    // The full-screen login through the next layer down (TovraUploadLoginLog+Login.cpp).
    static void login(const std::shared_ptr<const LoginConfigMode>& config,
                      const std::shared_ptr<platform::ViewController>& controller,
                      TovraChainCallbacks::LoginSuccess success, Failure failure);
    static void MINIAuthorizeLogin(const std::shared_ptr<const LoginConfigMode>& config,
                                   const std::shared_ptr<platform::ViewController>& controller,
                                   TovraChainCallbacks::LoginSuccess success, Failure failure);
    static void preGetMobileAccessCode(const std::string& mode, Success success, Failure failure);
    static void requestNetWithURLStr(const std::string& url, const TovraParams& params,
                                     Success success, Failure failure);
    static void getDomailList(Success success, Failure failure);
    static void canGetMobile(Success success, Failure failure);
    // Nothing without a dictionary; else the login log, on a background queue.
    static void upLoadGatewayOption(const std::string& name, const nlohmann::json& info,
                                    std::int64_t code);
    // The stored way as its code ("2" none, "3" account, "4" sms, else "1"), written back.
    static std::string takeLoginWayCode();
};
