#pragma once

#include <string>

namespace platform {

// One yes-or-no answer of the device (can it send mail, can it send texts) that tests and the
// host set: `yes` until set, and again after SharedInstances::resetAll().
class DeviceAnswer {
  public:
    explicit DeviceAnswer(const std::string& name);
    bool value() const { return value_; }
    void set(bool value) { value_ = value; }

  private:
    bool value_ = true;
};

}  // namespace platform
