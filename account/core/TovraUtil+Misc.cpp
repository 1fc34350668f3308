/*
 * Forwards cookie work to the cookie store, counts open page flows and converts dates to and from
 * text. The flow count is one process-wide atomic that starts at zero; the callback state is read
 * from it and not stored separately.
 */
#include <atomic>

#include "account/core/TovraCookiesOption.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/SharedInstances.h"

namespace {

constexpr const char* kDateFormat = "yyyy-MM-dd HH:mm:ss";

std::atomic<int>& openFlows() {
    static std::atomic<int> count{0};
    // Runs once, on first use, so the shared reset can put the count back to zero; later calls
    // only fetch the counter.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("TovraUtil.scriptContext", [] { count.store(0); });
        return true;
    }();
    (void)registered;
    return count;
}

}  // namespace

std::optional<TovraUtil::Json> TovraUtil::makeUserCookies(const Json& answer,
                                                          const std::string& key) {
    return TovraCookiesOption::makeUserCookies(answer, key);
}

void TovraUtil::clearCookies() {
    TovraCookiesOption::clearCookies();
}

void TovraUtil::storeCookies(const Json& list) {
    TovraCookiesOption::storeCookies(list, TovraGlobalDataManager::sharedAppKey()->sdkVersion());
}

void TovraUtil::exchangeTSMethodIMP(bool flowEnded) {
    auto& count = openFlows();
    if (!flowEnded) {
        ++count;
        return;
    }
    int now = count.load();
    // A failed exchange reloads the current count, so the zero test is repeated on fresh data. A
    // plain decrement could let two ending flows take a count of 1 to -1.
    while (now > 0 && !count.compare_exchange_weak(now, now - 1)) {
    }
}

bool TovraUtil::isScriptContextCallbackOn() {
    return openFlows().load() > 0;
}

bool TovraUtil::isEqualDateIgnoringTime(double date, double another) {
    // Both dates go through the same formatter, so they are split into days by the same settings;
    // 00:00:01 and 23:59:59 of one day compare equal.
    const platform::DateFormatter day("yyyy-MM-dd");
    return day.stringFromDate(date) == day.stringFromDate(another);
}

std::optional<double> TovraUtil::dateFromString(const std::string& text) {
    return platform::DateFormatter(kDateFormat).dateFromString(text);
}

// Uses the pattern that dateFromString reads; fractions of a second have no place in it and are
// lost.
std::string TovraUtil::stringFromDate(double date) {
    return platform::DateFormatter(kDateFormat).stringFromDate(date);
}
