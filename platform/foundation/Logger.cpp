/*
 * Filters log records by level and passes them to the sinks in the order these were added. The
 * log() that takes call-site details builds a stamped record and hands it to the log() that takes
 * a record, which does the writing. One mutex guards the sinks, the mask and the clock.
 */
#include "platform/foundation/Logger.h"

#include <utility>

#include "platform/foundation/SharedInstances.h"

namespace platform {

Logger& Logger::shared() {
    // Never deleted, so code that runs during static destruction can still log.
    static Logger* instance = [] {
        auto* logger = new Logger();
        SharedInstances::registerReset("Logger", [logger] { logger->reset(); });
        return logger;
    }();
    return *instance;
}

void Logger::addSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
}

void Logger::removeAllSinks() {
    std::lock_guard lock(mutex_);
    sinks_.clear();
}

void Logger::setLevelMask(unsigned mask) {
    std::lock_guard lock(mutex_);
    mask_ = mask;
}

unsigned Logger::levelMask() const {
    std::lock_guard lock(mutex_);
    return mask_;
}

void Logger::setClock(std::shared_ptr<Clock> clock) {
    if (!clock) return;
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

void Logger::log(unsigned flag, const char* file, const char* function, unsigned line,
                 std::string message) {
    LogRecord record;
    record.flag = flag;
    {
        std::lock_guard lock(mutex_);
        // Tested before the record is filled in: with mask 3, flag 4 gives 0 and returns early.
        // The block then frees the mutex, which the other log() locks again.
        if ((mask_ & flag) == 0) return;
        record.timestamp = clock_->now();
    }
    record.file = file ? file : "";
    record.fileName = LogRecord::fileNameOf(record.file);
    record.function = function ? function : "";
    record.line = line;
    record.message = std::move(message);
    log(record);
}

void Logger::log(const LogRecord& record) {
    // One lock over the whole write keeps lines of several threads whole and in one order.
    std::lock_guard lock(mutex_);
    // Tested here too, since records can arrive directly and the mask may have changed since the
    // first test.
    if ((mask_ & record.flag) == 0) return;
    for (const auto& sink : sinks_) sink->log(record);
}

void Logger::reset() {
    std::lock_guard lock(mutex_);
    sinks_.clear();
    mask_ = kLogLevelAll;
    clock_ = std::make_shared<RealClock>();
}

}  // namespace platform
