#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "account/chain/TovraChainCallbacks.h"
#include "account/core/TovraResponseBlock.h"

// The service's response log of one answer: its "result" as code text, its "msg" and the
// address it came from (scheme, host and path). Nothing is sent without an answer, so a request
// that never reached the service leaves no record.
class TovraResponseLog {
  public:
    // "%ld" of a numeric "result", a textual one as it is, else empty.
    static std::string codeText(const nlohmann::json& answer);
    // The answered address without its query; empty when there was no response.
    static std::string actionOf(const nlohmann::json& response);
    // Sends the record when the answer is a dictionary; its outcome is not waited for.
    static void upLoadAction(const nlohmann::json& answer, const nlohmann::json& response);
    // The response callback of the smaller modules' requests: one of the two callbacks through
    // the login chain's outcome rules (on the main loop), then the log.
    static TovraResponseBlock outcomeThenLog(TovraChainCallbacks::Success success,
                                             TovraChainCallbacks::Failure failure);
};
