#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/LogRecord.h"
#include "platform/foundation/LogSink.h"

namespace platform {

// The levelled logger: records at an enabled level go to every sink, in the order they were
// logged. Every level is written synchronously on the calling thread (errors must be, and the
// app has no use for a writer thread). It writes only what it is given: callers never pass
// secrets. Safe from any thread; a sink or formatter must not log itself.
class Logger {
  public:
    // The shared logger: no sinks, every level on, the real clock. SharedInstances::resetAll()
    // drops its sinks and settings.
    static Logger& shared();

    void addSink(std::shared_ptr<LogSink> sink);
    void removeAllSinks();
    // Union of LogFlag values; records of other levels are dropped.
    void setLevelMask(unsigned mask);
    unsigned levelMask() const;
    // The clock that stamps records (the host gives the run loop's).
    void setClock(std::shared_ptr<Clock> clock);

    void log(unsigned flag, const char* file, const char* function, unsigned line,
             std::string message);
    // A record as it is, time stamp included.
    void log(const LogRecord& record);

    void reset();

  private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<LogSink>> sinks_;
    unsigned mask_ = kLogLevelAll;
    std::shared_ptr<Clock> clock_ = std::make_shared<RealClock>();
};

}  // namespace platform

#define KIB_LOG_AT(flag, message) \
    ::platform::Logger::shared().log((flag), __FILE__, __func__, __LINE__, (message))
#define KIB_LOG_ERROR(message) KIB_LOG_AT(::platform::kLogFlagError, message)
#define KIB_LOG_WARN(message) KIB_LOG_AT(::platform::kLogFlagWarning, message)
#define KIB_LOG_INFO(message) KIB_LOG_AT(::platform::kLogFlagInfo, message)
#define KIB_LOG_DEBUG(message) KIB_LOG_AT(::platform::kLogFlagDebug, message)
#define KIB_LOG_VERBOSE(message) KIB_LOG_AT(::platform::kLogFlagVerbose, message)
