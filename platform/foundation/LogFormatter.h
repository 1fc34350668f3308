#pragma once

#include <string>

#include "platform/foundation/LogRecord.h"

namespace platform {

// Turns a record into the line a sink writes.
class LogFormatter {
  public:
    virtual ~LogFormatter() = default;
    virtual std::string formatLogMessage(const LogRecord& record) = 0;
};

}  // namespace platform
