#pragma once

#include <cstdint>
#include <string>

#include "account/chain/TovraChainCallbacks.h"
#include "account/request/TovraMutableRequest.h"

// The login chain's log layer: reports retrieval outcomes to the service's login log.
class TovraUploadLoginLog {
  public:
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;
    static constexpr const char* kLoginWayKey = "kTovrinSaveforloginWay";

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
