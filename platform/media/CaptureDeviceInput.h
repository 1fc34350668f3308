#pragma once

#include <memory>
#include <string>

namespace platform {

class CaptureDevice;

// A camera as a capture's input. Making one fails without a device, and when the person has
// refused the camera (or it is restricted).
class CaptureDeviceInput {
  public:
    static std::shared_ptr<CaptureDeviceInput> deviceInputWithDevice(
        const std::shared_ptr<CaptureDevice>& device, std::string* error = nullptr);

    explicit CaptureDeviceInput(std::shared_ptr<CaptureDevice> device)
        : device_(std::move(device)) {}
    const std::shared_ptr<CaptureDevice>& device() const { return device_; }

  private:
    std::shared_ptr<CaptureDevice> device_;
};

}  // namespace platform
