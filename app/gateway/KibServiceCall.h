#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/gateway/model/OrvRequestError.h"

// One gateway call of a service wrapper of KibHTTPEngine: where it goes, what it sends, and the
// line it logs when it fails. Made where the wrapper stands, so that the line names the
// wrapper's file, function and line:
//
//     return callService({"60001", "kib.class.list", KibPayload::withUser({page}),
//                          "Get class list failed with error:%@"},
//                         KibPayload::model<KibClassList>, completion, error);
struct KibServiceCall {
    enum class Log { Console, Error, None };

    std::string target;
    std::string service;
    nlohmann::json payload;
    // The failure line, "%@" standing for the error's message.
    std::string failureFormat;
    // Console: a plain info line; Error: the levelled logger's error level; None: no line.
    Log log = Log::Console;
    const char* file = __builtin_FILE();
    const char* function = __builtin_FUNCTION();
    unsigned line = __builtin_LINE();

    // The failure line for an error's message (an absent message reads as "(null)").
    std::string failureLine(const std::optional<std::string>& message) const;
    void logFailure(const OrvRequestError& error) const;
};
