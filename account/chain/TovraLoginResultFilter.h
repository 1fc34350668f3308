#pragma once

#include <string>

#include "account/chain/TovraChainCallbacks.h"
#include "account/request/TovraMutableRequest.h"

// The login chain's result layer: what a caller may see of a retrieval's answer.
class TovraLoginResultFilter {
  public:
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;

    static void preGetMobileAccessCode(const std::string& mode, Success success, Failure failure);
    static void canGetMobile(Success success, Failure failure);
    static void requestNetWithURLStr(const std::string& url, const TovraParams& params,
                                     Success success, Failure failure);
    static void getDomailList(Success success, Failure failure);
    // A copy of the answer without the keys.
    static nlohmann::json without(const nlohmann::json& answer,
                                  std::initializer_list<const char*> keys);
};
