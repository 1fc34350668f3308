#pragma once

#include <string>

#include "platform/ui/Color.h"

// What the online course's players share beside the study records: their colours and the line
// each trace tick writes.
struct WyxRevCourseContentCommon {
    static constexpr const char* kTickLog = "NSTimer: %d";

    static platform::Color pageColor() { return platform::Color::colorWithWhite(0.922); }
    static platform::Color coverColor() { return platform::Color::colorWithWhite(0.784); }
    static std::string tickLine(int count) {
        std::string line = kTickLog;
        return line.replace(line.find("%d"), 2, std::to_string(count));
    }
};
