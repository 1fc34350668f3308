#pragma once

#include <string>

#include "account/chain/TovraChainCallbacks.h"
#include "account/request/TovraMutableRequest.h"

// The facade's general request: sent signed and encrypted with the tag "requestWithBaseURL",
// its answer through the outcome rules (callbacks on the main loop), and reported to the
// service's response log.
class TovraModuleGetJsonDate {
  public:
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;

    static void requestWithBaseURL(const std::string& url, const TovraParams& params,
                                   const std::string& method, Success success, Failure failure);
};
