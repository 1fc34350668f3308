/*
 * Answers for the one device object, which resets overwrite in place. The vendor identifier comes
 * from a set value, else from a file in the sandbox, else it is made and written there. A new
 * system version pulls the framework version along, and a new orientation is stored, announced and
 * then handed to the interface rotation, in that order.
 */
#include "platform/ui/Device.h"

#include <cmath>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TextReading.h"
#include "platform/foundation/UUID.h"
#include "platform/ui/InterfaceRotation.h"

namespace platform {

namespace {

// The platform's UUID text form: 8-4-4-4-12 upper-case hexadecimal digits.
bool isIdentifier(const std::string& text) {
    // 32 digits and 4 dashes make 36. Lower-case digits are refused, so a kept file holding them
    // is treated as absent and replaced.
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

}  // namespace

Device& Device::currentDevice() {
    static Device* const device = [] {
        auto* made = new Device();
        // Assigning a fresh Device keeps the address, so references handed out earlier stay valid
        // after a reset.
        SharedInstances::registerReset("Device.current", [made] { *made = Device(); });
        return made;
    }();
    return *device;
}

std::optional<std::string> Device::identifierForVendor() const {
    // The flag tells a value set to nothing, which is returned as such, from no value set.
    if (vendorSet_) return vendor_;
    const auto file = Sandbox::current()->library() / "Device" / "identifierForVendor";
    if (auto kept = FileManager::readFile(file); kept && isIdentifier(*kept.value))
        return *kept.value;
    std::string made = UUID::UUIDString();
    // An identifier that could not be written is withheld, since the next ask would make a
    // different one.
    if (!FileManager::createDirectory(file.parent_path()) ||
        !FileManager::replaceFileAtomically(file, made))
        return std::nullopt;
    return made;
}

void Device::setIdentifierForVendor(std::optional<std::string> identifier) {
    vendorSet_ = true;
    vendor_ = std::move(identifier);
}

void Device::setOrientation(DeviceOrientation orientation) {
    if (orientation == orientation_) return;
    orientation_ = orientation;
    NotificationCenter::defaultCenter().post(UIDeviceOrientationDidChangeNotification,
                                             NotificationCenter::identity(this));
    InterfaceRotation::deviceDidTurn(orientation);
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
    // Majors above the table go on from its last row: 13 gives 1443 + 200 = 1643.
    return 1443.00 + 100.0 * (major - 11);
}

}  // namespace platform
