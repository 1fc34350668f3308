/*
 * Wraps a camera as a capture input, or returns null with a reason when there is no device or
 * permission is refused.
 */
#include "platform/media/CaptureDeviceInput.h"

#include "platform/media/CaptureDevice.h"

namespace platform {

std::shared_ptr<CaptureDeviceInput> CaptureDeviceInput::deviceInputWithDevice(
    const std::shared_ptr<CaptureDevice>& device, std::string* error) {
    const auto fail = [&](const char* why) {
        if (error) *error = why;
        return nullptr;
    };
    if (!device) return fail("no capture device");
    const auto status = CaptureDevice::authorizationStatusForMediaType(device->mediaType());
    // NotDetermined passes, because CaptureSession::startRunning() asks the person later.
    if (status == AuthorizationStatus::Denied || status == AuthorizationStatus::Restricted)
        return fail("the camera is not allowed");
    return std::make_shared<CaptureDeviceInput>(device);
}

}  // namespace platform
