/*
 * Converts moments to wall-clock readings and back, for a constant offset or for the process's
 * local zone. Both directions rest on secondsFromGMT(), which returns the stored offset or asks
 * localtime_r. The device zone sits in one lazily built state behind a mutex, and while it is
 * empty device() falls back to system().
 */
#include "platform/foundation/TimeZone.h"

#include <time.h>

#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>

#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

struct DeviceZone {
    std::mutex mutex;
    std::optional<TimeZone> zone;
};

// The state is never freed, so the registered reset can use it for as long as the process runs.
DeviceZone& deviceZone() {
    static auto* state = [] {
        auto* s = new DeviceZone();
        SharedInstances::registerReset("TimeZone.device", [s] {
            std::lock_guard lock(s->mutex);
            s->zone.reset();
        });
        return s;
    }();
    return *state;
}

std::int64_t wholeMilliseconds(double moment) {
    return std::llround(moment * 1000.0);
}

// Seconds beyond a whole minute are dropped: 19800 is 330 minutes and gives "GMT+0530".
std::string gmtName(int offset) {
    if (offset == 0) return "GMT";
    int minutes = std::abs(offset) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "GMT%c%02d%02d", offset < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return text;
}

}  // namespace

TimeZone TimeZone::fixed(int secondsFromGMT, std::string name) {
    return TimeZone(true, secondsFromGMT, std::move(name));
}

TimeZone TimeZone::system() {
    return TimeZone(false, 0, "");
}

TimeZone TimeZone::device() {
    auto& state = deviceZone();
    std::lock_guard lock(state.mutex);
    return state.zone.value_or(system());
}

void TimeZone::setDevice(TimeZone zone) {
    auto& state = deviceZone();
    std::lock_guard lock(state.mutex);
    state.zone = std::move(zone);
}

std::string TimeZone::name() const {
    if (!name_.empty()) return name_;
    if (fixed_) return gmtName(offset_);
    tzset();
    return tzname[0] ? tzname[0] : "Local";
}

int TimeZone::secondsFromGMT(double moment) const {
    if (fixed_) return offset_;
    const double whole = std::floor(moment);
    // Negated so that NaN fails too; converting a double outside time_t's range would be
    // undefined.
    if (!(whole > -9.2e18 && whole < 9.2e18)) return 0;
    time_t t = static_cast<time_t>(whole);
    struct tm local {};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return static_cast<int>(local.tm_gmtoff);
}

CivilTime TimeZone::civilTime(double moment) const {
    return CivilTime::fromUtcMilliseconds(wholeMilliseconds(moment) +
                                          secondsFromGMT(moment) * 1000LL);
}

double TimeZone::moment(const CivilTime& reading) const {
    // Read the wall clock as if it were GMT, then take off the zone's offset; a second round
    // settles the offset that holds at the resulting moment.
    const double asGmt = static_cast<double>(reading.utcMilliseconds()) / 1000.0;
    // New York skips from 02:00 to 03:00 at 07:00 GMT. For a reading of 03:30 the first offset, -5
    // h, guesses 08:30 GMT; there -4 h holds, which gives 07:30 GMT.
    const double guess = asGmt - secondsFromGMT(asGmt);
    return asGmt - secondsFromGMT(guess);
}

}  // namespace platform
