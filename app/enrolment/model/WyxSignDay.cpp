/*
 * Turns millisecond days into display text, filters a day's periods and stamps the present moment.
 * In keys and values the index of an entry is its period number, which Utility turns into text.
 */
#include "app/enrolment/model/WyxSignDay.h"

#include "app/session/utility/Utility.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"

#include <cmath>

std::optional<std::string> WyxSignDay::displayDate(const nlohmann::json& milliseconds) {
    auto value = platform::Json::integer(milliseconds);
    if (!value) return std::nullopt;
    const long long seconds = *value / 1000;
    return platform::DateFormatter(kDisplayFormat).stringFromDate(static_cast<double>(seconds));
}

std::vector<std::string> WyxSignDay::keys(const PeriodValues& values) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto text = Utility::convertDayTimeToString(static_cast<std::int64_t>(i));
        // An entry needs both a value and a period text. With values for periods 0 and 2 alone,
        // the result has two texts, the evening's second.
        if (values[i] && text) keys.push_back(*text);
    }
    return keys;
}

std::vector<nlohmann::json> WyxSignDay::values(const PeriodValues& values) {
    std::vector<nlohmann::json> present;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The same condition as in keys; if one changed alone, texts and values would no longer
        // pair up.
        if (values[i] && Utility::convertDayTimeToString(static_cast<std::int64_t>(i))) {
            present.push_back(*values[i]);
        }
    }
    return present;
}

long long WyxSignDay::nowMilliseconds() {
    // A clock of 1700000000.75 gives 1700000000000: the fraction is cut before the multiplication.
    return static_cast<long long>(std::floor(platform::RunLoop::main().now())) * 1000;
}
