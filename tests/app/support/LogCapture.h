/*
 * Attaches a capture sink to the shared logger for the object's lifetime, and returns what it
 * caught as values a test can compare with ones built by console() and error().
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/CaptureLogSink.h"
#include "platform/foundation/Logger.h"

// Collects the levelled logger's lines for one test, in order.
class LogCapture {
  public:
    struct Line {
        bool error;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    LogCapture() { platform::Logger::shared().addSink(sink_); }
    // Takes every sink off the shared logger, so a fixture's own capture also stops receiving
    // here.
    ~LogCapture() { platform::Logger::shared().removeAllSinks(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const {
        std::vector<Line> out;
        for (const auto& line : sink_->lines()) {
            // Every level but error collapses to false, so such a line equals console() of the
            // same text.
            out.push_back({line.flag == platform::kLogFlagError, line.text});
        }
        return out;
    }
    std::vector<std::string> texts() const { return sink_->texts(); }

    static Line console(std::string text) { return {false, std::move(text)}; }
    static Line error(std::string text) { return {true, std::move(text)}; }

  private:
    std::shared_ptr<platform::CaptureLogSink> sink_ = std::make_shared<platform::CaptureLogSink>();
};
