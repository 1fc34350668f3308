/*
 * Forwards a model's log line with the caller's place to the shared logger, at error level for
 * Kind::Error and info level otherwise.
 */
#include "app/gateway/model/ModelLog.h"

#include "platform/foundation/Logger.h"

void ModelLog::write(Kind kind, const std::string& message, const char* file, const char* function,
                     int line) {
    platform::Logger::shared().log(
        kind == Kind::Error ? platform::kLogFlagError : platform::kLogFlagInfo, file, function,
        static_cast<unsigned>(line), message);
}
