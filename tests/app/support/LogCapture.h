#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/gateway/model/ModelLog.h"

// Collects the models' log lines for one test, in order.
class LogCapture {
  public:
    struct Line {
        bool error;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    LogCapture() {
        ModelLog::setSinkForTesting([this](ModelLog::Kind kind, const std::string& text) {
            lines_.push_back({kind == ModelLog::Kind::Error, text});
        });
    }
    ~LogCapture() { ModelLog::setSinkForTesting(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& line : lines_) out.push_back(line.text);
        return out;
    }
    void clear() { lines_.clear(); }

    static Line console(std::string text) { return {false, std::move(text)}; }
    static Line error(std::string text) { return {true, std::move(text)}; }

  private:
    std::vector<Line> lines_;
};
