#pragma once

#include <string>

namespace platform {

enum class UserInterfaceIdiom { Unspecified = -1, Phone = 0, Pad = 1 };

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
    const std::string& model() const { return model_; }
    void setModel(std::string model) { model_ = std::move(model); }

    // The framework version a system version shipped with, by major version (993 up to 6, the
    // versions pages compare against after it; each later system adds 100).
    static double frameworkVersionForSystem(double systemVersion);

  private:
    UserInterfaceIdiom idiom_ = UserInterfaceIdiom::Phone;
    std::string systemVersion_ = kDefaultSystemVersion;
    double frameworkVersion_ = frameworkVersionForSystem(11.0);
    std::string systemName_ = "iOS";
    std::string model_ = "iPhone";
};

}  // namespace platform
