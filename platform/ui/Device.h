#pragma once

#include <optional>
#include <string>

#include "platform/ui/EdgeInsets.h"

namespace platform {

enum class UserInterfaceIdiom { Unspecified = -1, Phone = 0, Pad = 1 };

// The platform's numbers.
enum class DeviceOrientation {
    Unknown = 0,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown,
};

// Posted with the device as the sender when its orientation changes.
inline constexpr const char* UIDeviceOrientationDidChangeNotification =
    "UIDeviceOrientationDidChangeNotification";

// The device the application runs on: its idiom, the system version (a text such as "8.1", read
// as a number where pages compare it) and the version number of the system's page framework,
// which grows with the system. A phone on system 11 until the host or a test sets another;
// SharedInstances::resetAll() restores it.
class Device {
  public:
    static constexpr const char* kDefaultSystemVersion = "11.0";

    static Device& currentDevice();

    UserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    void setUserInterfaceIdiom(UserInterfaceIdiom idiom) { idiom_ = idiom; }
    const std::string& systemVersion() const { return systemVersion_; }
    // Also moves the framework version to the one that system shipped with.
    void setSystemVersion(std::string version);
    // The leading number of the version text, as the platform's number reading takes it
    // ("8.1.2" is 8.1; an unreadable text is 0).
    double systemVersionNumber() const;
    double frameworkVersionNumber() const { return frameworkVersion_; }
    void setFrameworkVersionNumber(double version) { frameworkVersion_ = version; }
    const std::string& systemName() const { return systemName_; }
    void setSystemName(std::string name) { systemName_ = std::move(name); }
    const std::string& model() const { return model_; }
    void setModel(std::string model) { model_ = std::move(model); }
    // The name the owner gave the phone.
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // The machine identifier ("hw.machine"), such as "iPhone9,1".
    const std::string& machine() const { return machine_; }
    void setMachine(std::string machine) { machine_ = std::move(machine); }

    // An upper-case UUID that stays the same for this app on this device: made on first ask and
    // kept in the sandbox (Library/Device/identifierForVendor), so a restart reads it again.
    // Nothing when it cannot be kept, or when a test took it away.
    std::optional<std::string> identifierForVendor() const;
    // A test's own value (nothing: the device gives none); resetAll goes back to the kept one.
    void setIdentifierForVendor(std::optional<std::string> identifier);

    // The device's orientation (portrait until set); a change posts the notification, then turns
    // the interface when the pages on screen allow it (InterfaceRotation).
    DeviceOrientation orientation() const { return orientation_; }
    void setOrientation(DeviceOrientation orientation);
    // Edges the screen's corners and sensor housing take (none on the default phone): those set
    // for the upright phone, or while the interface lies on its side those of that turn.
    EdgeInsets safeAreaInsets() const { return lyingSafeArea_.value_or(safeArea_); }
    void setSafeAreaInsets(EdgeInsets insets) { safeArea_ = insets; }
    // Set by the turn of the interface (nothing: upright again).
    void setLyingSafeAreaInsets(std::optional<EdgeInsets> insets) { lyingSafeArea_ = insets; }

    // The framework version a system version shipped with, by major version (993 up to 6, the
    // versions pages compare against after it; each later system adds 100).
    static double frameworkVersionForSystem(double systemVersion);

  private:
    UserInterfaceIdiom idiom_ = UserInterfaceIdiom::Phone;
    std::string systemVersion_ = kDefaultSystemVersion;
    double frameworkVersion_ = frameworkVersionForSystem(11.0);
    std::string systemName_ = "iOS";
    std::string model_ = "iPhone";
    std::string name_ = "iPhone";
    std::string machine_ = "iPhone9,1";
    bool vendorSet_ = false;
    std::optional<std::string> vendor_;
    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
    EdgeInsets safeArea_;
    std::optional<EdgeInsets> lyingSafeArea_;
};

}  // namespace platform
