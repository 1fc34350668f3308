#include "platform/ui/Device.h"

#include <cmath>

#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TextReading.h"

namespace platform {

Device& Device::currentDevice() {
    static Device* const device = [] {
        auto* made = new Device();
        SharedInstances::registerReset("Device.current", [made] { *made = Device(); });
        return made;
    }();
    return *device;
}

void Device::setSystemVersion(std::string version) {
    systemVersion_ = std::move(version);
    frameworkVersion_ = frameworkVersionForSystem(systemVersionNumber());
}

double Device::systemVersionNumber() const {
    return TextReading::doubleValue(systemVersion_);
}

double Device::frameworkVersionForSystem(double systemVersion) {
    struct Row {
        int major;
        double framework;
    };
    static constexpr Row kTable[] = {
        {7, 1047.20}, {8, 1140.11}, {9, 1240.10}, {10, 1348.00}, {11, 1443.00},
    };
    const int major = static_cast<int>(std::floor(systemVersion));
    if (major < 7) return 993.00;
    for (const Row& row : kTable) {
        if (row.major == major) return row.framework;
    }
    return 1443.00 + 100.0 * (major - 11);
}

}  // namespace platform
