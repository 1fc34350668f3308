/*
 * Serves pages with relative time texts, pixel sizes, parts of the day, a one-second countdown and
 * server image addresses. Current time comes from the main run loop, so the texts and day windows
 * follow one clock. The shared instance holds the formatters, the cached year and the countdown,
 * while the static helpers keep no state. A countdown starts in scheduledTimerWithTotalTime, is
 * lowered by timeFireMethod on each tick, and ends at zero, on a restart or when the instance is
 * destroyed.
 */
#include "app/session/utility/Utility.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/Screen.h"

namespace {

// Ends in "uid=", so the escaped user id can be appended directly as the query value.
constexpr std::string_view kAvatarPath = "/id/openaccount/sendphoto?uid=";

double now() {
    return platform::RunLoop::main().now();
}

// A millisecond timestamp given as a number or as numeric text; 0 for anything else.
std::int64_t millisecondsOf(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        return v > std::uint64_t(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : std::int64_t(v);
    }
    if (value.is_number_float()) {
        double v = value.get<double>();
        if (!std::isfinite(v)) return 0;
        // The limit lies just under 2^63 (about 9.22e18), so the cast below stays in range; larger
        // values are clamped.
        if (v >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
        if (v <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
        return std::int64_t(v);
    }
    if (value.is_string()) {
        // Reading stops at the first character that is not a digit, so "12ab" gives 12; text
        // without leading digits gives 0, and huge numbers are clamped.
        return std::strtoll(value.get_ref<const std::string&>().c_str(), nullptr, 10);
    }
    return 0;
}

// Toward zero, held inside the range of int so that huge sizes cannot overflow.
int wholePixels(double value) {
    // NaN and infinity have no int value, so they count as 0 pixels.
    if (!std::isfinite(value)) return 0;
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return int(value);
}

struct DayTimeName {
    Utility::DayTime code;
    const char* text;
};
constexpr DayTimeName kDayTimeNames[] = {
    {Utility::Morning, "上午"},
    {Utility::Afternoon, "下午"},
    {Utility::Evening, "晚上"},
};

}  // namespace

std::shared_ptr<Utility> Utility::sharedInstence() {
    static std::shared_ptr<Utility> instance;
    // The static initialiser runs once, so the reset hook is registered a single time even though
    // the instance may be dropped and made again.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("Utility", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<Utility>();
    return instance;
}

Utility::Utility()
    : dateFormatter1_(std::make_shared<platform::DateFormatter>("MM-dd HH:mm")),
      dateFormatter2_(std::make_shared<platform::DateFormatter>("yy/MM/dd")) {}

// The run loop could otherwise go on firing a timer whose owner is gone.
Utility::~Utility() {
    if (mobileCodeTimer_) mobileCodeTimer_->invalidate();
}

std::shared_ptr<platform::DateFormatter> Utility::dateFormatter3() {
    if (!dateFormatter3_) dateFormatter3_ = std::make_shared<platform::DateFormatter>("yyyy-MM-dd");
    return dateFormatter3_;
}

std::string Utility::dateStringWithNumber(const nlohmann::json& milliseconds) {
    const std::int64_t moment = millisecondsOf(milliseconds) / 1000;
    const double elapsed = now() - double(moment);
    const long long s =
        elapsed >= 9.2e18 ? std::numeric_limits<long long>::max() : static_cast<long long>(elapsed);
    // Timestamps in the future give a negative age and also land here. Further down, division
    // drops the remainder: 90 seconds read as 1 minute and 7199 seconds as 1 hour.
    if (s <= 4) return "刚刚";
    if (s < 60) return std::to_string(s) + "秒前";
    if (s < 3600) return std::to_string(s / 60) + "分钟前";
    if (s < 86400) return std::to_string(s / 3600) + "小时前";
    return dateFormatter1_->stringFromDate(double(moment));
}

std::string Utility::filterWithResourceId(std::string_view resourceId, double width,
                                          double height) {
    return std::string(resourceId) + resolutionWithWidth(width, height);
}

std::string Utility::resolutionWithWidth(double width, double height) {
    // Each side is scaled before it is cut to whole pixels: 100 by 75.5 points at scale 2 gives
    // "200x151".
    const double scale = platform::Screen::mainScreen().scale();
    return std::to_string(wholePixels(width * scale)) + "x" +
           std::to_string(wholePixels(height * scale));
}

std::optional<std::string> Utility::decodeUrlToUTF8(std::string_view text) {
    return platform::URLEscaping::decode(text);
}

std::int32_t Utility::getThisYear() {
    if (!year_) year_ = platform::TimeZone::device().civilTime(now()).year;
    return *year_;
}

Utility::DayTime Utility::getCurrentDayTime() {
    // The windows are tried in order, and the evening is whatever neither of them accepts.
    if (isBetweenFromHour(0, 12)) return Morning;
    if (isBetweenFromHour(12, 18)) return Afternoon;
    return Evening;
}

bool Utility::isBetweenFromHour(std::int64_t fromHour, std::int64_t toHour) {
    const double current = now();
    return current > getCustomDateWithHour(fromHour) && current < getCustomDateWithHour(toHour);
}

// Clears the time of day in device-zone fields and converts back, so the start is local midnight,
// not UTC midnight. Hour 18 then adds 64800 seconds.
double Utility::getCustomDateWithHour(std::int64_t hour) {
    const auto zone = platform::TimeZone::device();
    auto today = zone.civilTime(now());
    today.hour = 0;
    today.minute = 0;
    today.second = 0;
    today.millisecond = 0;
    // Whole hours from midnight, so an hour past 23 lands on a later day instead of failing.
    return zone.moment(today) + double(hour) * 3600.0;
}

std::optional<std::string> Utility::convertDayTimeToString(std::int64_t dayTime) {
    // The same table serves both directions, so a code and its text stay paired; a code outside it
    // gives no text.
    for (const auto& name : kDayTimeNames) {
        if (name.code == dayTime) return name.text;
    }
    return std::nullopt;
}

Utility::DayTime Utility::convertStringToDayTime(std::string_view text) {
    for (const auto& name : kDayTimeNames) {
        if (text == name.text) return name.code;
    }
    return Morning;
}

void Utility::scheduledTimerWithTotalTime(std::int64_t seconds) {
    // The old timer must stop before a new one starts, or both would lower the same count.
    if (mobileCodeTimer_) mobileCodeTimer_->invalidate();
    mobileCodeTimer_.reset();
    // A count of zero or less has nothing to count down (it would wrap around as unsigned).
    mobileCodeTime_ = seconds > 0 ? std::uint64_t(seconds) : 0;
    if (mobileCodeTime_ == 0) return;
    // A strong pointer in the callback would form a cycle with the timer held by this object. The
    // weak one is filled only when the object is owned by a shared_ptr, as sharedInstence()
    // ensures.
    std::weak_ptr<Utility> weak = weak_from_this();
    mobileCodeTimer_ =
        platform::RunLoop::main().scheduleTimer(1.0, true, [weak](platform::Timer& timer) {
            if (auto self = weak.lock()) {
                self->timeFireMethod();
            } else {
                // With the owner gone nobody else can stop the repeating timer, so it stops
                // itself.
                timer.invalidate();
            }
        });
}

void Utility::timeFireMethod() {
    // The check keeps the unsigned count from wrapping below zero. Starting from 3, the ticks
    // leave 2, 1 and 0, and the third one also releases the timer.
    if (mobileCodeTime_ > 0) --mobileCodeTime_;
    if (mobileCodeTime_ == 0 && mobileCodeTimer_) {
        mobileCodeTimer_->invalidate();
        mobileCodeTimer_.reset();
    }
}

std::string Utility::avatarUrlWithString(std::string_view userId) {
    return platform::Settings::shared().string("personalCentre.address") +
           std::string(kAvatarPath) +
           platform::URLEscaping::escape(userId, platform::PercentEscapeSet::queryValue());
}

std::string Utility::iconUrlWithString(std::string_view path) {
    // Full addresses skip the escaping, which would turn an existing "%20" into "%2520". The
    // prefix test is case-sensitive.
    if (path.starts_with("http://") || path.starts_with("https://")) return std::string(path);
    const auto pathSet = platform::PercentEscapeSet::legacyURL().escaping("?#%;");
    return platform::Settings::shared().string("homeSite.address") + "/" +
           platform::URLEscaping::escape(path, pathSet);
}
