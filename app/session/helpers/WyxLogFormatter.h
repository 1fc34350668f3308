#pragma once

#include <string>

#include "platform/foundation/LogFormatter.h"

// The console's line: "HH:mm:ss [LEVEL] >  (file function)[line n] message", the time of day in
// the device's time zone and an 11-character level tag.
class WyxLogFormatter : public platform::LogFormatter {
  public:
    std::string formatLogMessage(const platform::LogRecord& record) override;

    // "[ERROR] >  ", "[WARN]  >  ", "[INFO]  >  ", "[DEBUG] >  ", any other flag "[VBOSE] >  ".
    static const char* tagForFlag(unsigned flag);
};
