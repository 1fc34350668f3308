#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/LogSink.h"

namespace platform {

// Keeps every line with its level flag, in order, for tests to read.
class CaptureLogSink final : public LogSink {
  public:
    struct Line {
        unsigned flag;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    std::vector<Line> lines() const;
    // The texts only.
    std::vector<std::string> texts() const;
    void clear();

  protected:
    void write(const LogRecord& record, const std::string& line) override;

  private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

}  // namespace platform
