#pragma once

#include <memory>
#include <string>

#include "platform/foundation/LogFormatter.h"
#include "platform/foundation/LogRecord.h"

namespace platform {

// Where log lines go. A sink with a formatter writes its lines; without one, the record's
// message alone.
class LogSink {
  public:
    virtual ~LogSink() = default;

    void setLogFormatter(std::shared_ptr<LogFormatter> formatter) {
        formatter_ = std::move(formatter);
    }
    const std::shared_ptr<LogFormatter>& logFormatter() const { return formatter_; }

    // Called by the logger, one record at a time.
    void log(const LogRecord& record) {
        write(record, formatter_ ? formatter_->formatLogMessage(record) : record.message);
    }

  protected:
    virtual void write(const LogRecord& record, const std::string& line) = 0;

  private:
    std::shared_ptr<LogFormatter> formatter_;
};

}  // namespace platform
