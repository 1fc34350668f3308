/*
 * Builds the day groups by insertion: each activity's time becomes a day text, the group of that
 * text is found or created, and the activity takes its place among those already there. Groups and
 * their activities stay sorted after each step, so no sort follows and each search may stop at the
 * first greater entry.
 */
#include "app/training/schedule/KibScheduleDayGroup.h"

#include <algorithm>
#include <cctype>

#include "app/training/model/KibActivity.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"

namespace {

// -1, 0 or 1 as a case-insensitive comparison of two texts.
int compareIgnoringCase(const std::string& a, const std::string& b) {
    // The bytes pass as unsigned char because std::tolower is undefined for negative values, which
    // the bytes of "月" would be where char is signed.
    const auto lower = [](unsigned char c) { return std::tolower(c); };
    const bool less = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    if (less) return -1;
    const bool greater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(),
        [&](unsigned char x, unsigned char y) { return lower(x) < lower(y); });
    return greater ? 1 : 0;
}

std::string startTimeOf(const KibActivity& activity) {
    return platform::Json::text(activity.start_time()).value_or("");
}

// In front of the first activity that starts after it, else at the end.
void placeInDay(KibScheduleDayGroup& day, const std::shared_ptr<KibActivity>& activity) {
    const std::string start = startTimeOf(*activity);
    auto at = std::find_if(day.activities.begin(), day.activities.end(), [&](const auto& other) {
        // Strictly greater, so an equal start time is passed over: a second "09:00" lands between
        // "09:00" and "10:30". A missing start time is "" and comes before those that have one.
        return compareIgnoringCase(startTimeOf(*other), start) > 0;
    });
    day.activities.insert(at, activity);
}

void place(std::vector<KibScheduleDayGroup>& days, const std::string& date,
           const std::shared_ptr<KibActivity>& activity) {
    for (auto day = days.begin(); day != days.end(); ++day) {
        const int order = compareIgnoringCase(day->date, date);
        if (order > 0) {
            // The insertion invalidates the loop's iterators, hence the return at once. With days
            // "03月01日" and "03月05日", "03月03日" is inserted before the second.
            days.insert(day, KibScheduleDayGroup{date, {activity}});
            return;
        }
        if (order == 0) {
            placeInDay(*day, activity);
            return;
        }
    }
    days.push_back(KibScheduleDayGroup{date, {activity}});
}

}  // namespace

std::vector<KibScheduleDayGroup> KibScheduleDayGroup::cookData(
    const std::vector<std::shared_ptr<KibActivity>>& activities) {
    const platform::DateFormatter formatter(kDayFormat);
    std::vector<KibScheduleDayGroup> days;
    for (const auto& activity : activities) {
        if (!activity) continue;
        const auto when = activity->date_time();
        place(days, when ? formatter.stringFromDate(*when) : std::string(), activity);
    }
    return days;
}
