#include "account/core/TovraTimeStamp.h"

#include <cmath>
#include <cstdio>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

namespace {

double deviceMilliseconds() {
    return platform::RunLoop::main().now() * 1000.0;
}

std::string wholeText(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace

std::string TovraTimeStamp::getTimeStamp() {
    return wholeText(
        deviceMilliseconds() +
        static_cast<double>(platform::UserDefaults::standard().integerForKey(kOffsetKey)));
}

std::int64_t TovraTimeStamp::nowMilliseconds() {
    return std::llround(deviceMilliseconds()) +
           platform::UserDefaults::standard().integerForKey(kOffsetKey);
}

std::string TovraTimeStamp::getDeviceTimeStamp() {
    return wholeText(deviceMilliseconds());
}

void TovraTimeStamp::setTimeStamp(std::int64_t serviceMilliseconds) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(serviceMilliseconds - std::llround(deviceMilliseconds()), kOffsetKey);
    defaults.synchronize();
}

std::string TovraTimeStamp::getTimeString() {
    return platform::DateFormatter("yyyyMMddHHmmss")
        .stringFromDate(platform::RunLoop::main().now());
}
