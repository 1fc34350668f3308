#pragma once

#include <cstdio>

#include "platform/foundation/LogSink.h"

namespace platform {

// Writes each line to the standard error stream (the console).
class ConsoleLogSink final : public LogSink {
  public:
    explicit ConsoleLogSink(std::FILE* stream = stderr) : stream_(stream) {}

  protected:
    void write(const LogRecord& record, const std::string& line) override;

  private:
    std::FILE* stream_;
};

}  // namespace platform
