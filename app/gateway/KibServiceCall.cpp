/*
 * Fills a failed call's message into its line and hands it to the logger under the call site's
 * file, function and line.
 */
#include "app/gateway/KibServiceCall.h"

#include "platform/foundation/Logger.h"

std::string KibServiceCall::failureLine(const std::optional<std::string>& message) const {
    std::string text = failureFormat;
    const auto at = text.find("%@");
    // Only the first "%@" is filled; a format without one is logged unchanged.
    if (at != std::string::npos) text.replace(at, 2, message.value_or("(null)"));
    return text;
}

void KibServiceCall::logFailure(const OrvRequestError& error) const {
    if (log == Log::None) return;
    const unsigned flag = log == Log::Error ? platform::kLogFlagError : platform::kLogFlagInfo;
    platform::Logger::shared().log(flag, file, function, line, failureLine(error.message()));
}
