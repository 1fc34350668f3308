#pragma once

#include <string>

// The moments the attendance pages show and send, in the device's zone on the main loop's clock.
class WyxSignTime {
  public:
    static constexpr const char* kTodayFormat = "MM月dd日";

    // Today as "MM月dd日".
    static std::string today();
    // Today followed directly by the current period's text ("03月05日上午").
    static std::string currentTimeText();
    // The current period's text.
    static std::string currentPeriodText();
};
