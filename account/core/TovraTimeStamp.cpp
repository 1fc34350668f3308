/*
 * Corrects the device's clock to the account service's. setTimeStamp() stores the difference
 * between the two, and getTimeStamp() and nowMilliseconds() add it back to the run loop's time on
 * later calls. getDeviceTimeStamp() and getTimeString() stay on device time and ignore the offset.
 */
#include "account/core/TovraTimeStamp.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

double deviceMilliseconds() {
    // The run loop counts in seconds, so 1.5 becomes 1500.
    return platform::RunLoop::main().now() * 1000.0;
}

std::string wholeText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

// The stored offset, or none when a damaged record holds one no plausible time gives.
std::int64_t storedOffset() {
    const auto offset =
        platform::UserDefaults::standard().integerForKey(TovraTimeStamp::kOffsetKey);
    const bool plausible = offset >= -TovraTimeStamp::kLatestMilliseconds &&
                           offset <= TovraTimeStamp::kLatestMilliseconds;
    return plausible ? offset : 0;
}

}  // namespace

bool TovraTimeStamp::isPlausibleTime(std::int64_t milliseconds) {
    return milliseconds >= 0 && milliseconds <= kLatestMilliseconds;
}

std::string TovraTimeStamp::getTimeStamp() {
    return wholeText(deviceMilliseconds() + static_cast<double>(storedOffset()));
}

std::int64_t TovraTimeStamp::nowMilliseconds() {
    return std::llround(deviceMilliseconds()) + storedOffset();
}

std::string TovraTimeStamp::getDeviceTimeStamp() {
    return wholeText(deviceMilliseconds());
}

void TovraTimeStamp::setTimeStamp(std::int64_t serviceMilliseconds) {
    if (!isPlausibleTime(serviceMilliseconds)) return;
    auto& defaults = platform::UserDefaults::standard();
    // With service time 5000 and device time 3000 the offset is 2000, so at device time 3500 the
    // corrected time is 5500. A device clock that is ahead gives a negative offset.
    defaults.setInteger(serviceMilliseconds - std::llround(deviceMilliseconds()), kOffsetKey);
    defaults.synchronize();
}

std::string TovraTimeStamp::getTimeString() {
    return platform::DateFormatter("yyyyMMddHHmmss")
        .stringFromDate(platform::RunLoop::main().now());
}
