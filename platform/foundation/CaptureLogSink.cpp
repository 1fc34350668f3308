/*
 * Collects log lines in memory under one mutex. Readers get copies, so logging may go on while
 * they look through them.
 */
#include "platform/foundation/CaptureLogSink.h"

namespace platform {

std::vector<CaptureLogSink::Line> CaptureLogSink::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

std::vector<std::string> CaptureLogSink::texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : lines_) out.push_back(line.text);
    return out;
}

void CaptureLogSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void CaptureLogSink::write(const LogRecord& record, const std::string& line) {
    std::lock_guard lock(mutex_);
    // Only the flag comes from the record; the text is the line as passed in.
    lines_.push_back({record.flag, line});
}

}  // namespace platform
