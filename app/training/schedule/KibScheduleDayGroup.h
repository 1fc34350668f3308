#pragma once

#include <memory>
#include <string>
#include <vector>

class KibActivity;

// The activities of one day of a class schedule, under the day's text ("MM月dd日").
struct KibScheduleDayGroup {
    std::string date;
    std::vector<std::shared_ptr<KibActivity>> activities;

    static constexpr const char* kDayFormat = "MM月dd日";

    // The days and their activities in the schedule's order, from activities in the reply's
    // order. Days and start times are ordered as text (ignoring case), not as dates or clock
    // times, so the year plays no part; activities of equal start times keep the reply's order.
    // An activity without a date goes under the empty day text.
    static std::vector<KibScheduleDayGroup> cookData(
        const std::vector<std::shared_ptr<KibActivity>>& activities);
};
