/*
 * Assembles a capture session from the default video device and a metadata output, then hands both
 * back without starting anything. A device that gives no input, or one the session refuses, is
 * skipped, so the caller still receives both parts.
 */
#include "app/enrolment/KibQRCapture.h"

#include "platform/foundation/RunLoop.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureDeviceInput.h"

KibQRCapture KibQRCapture::make(
    const platform::CaptureSessionPreset& preset,
    platform::WeakRef<platform::CaptureMetadataOutputObjectsDelegate> page) {
    using platform::CaptureDevice;
    KibQRCapture capture;
    capture.session = platform::make<platform::CaptureSession>();
    capture.session->setSessionPreset(preset);
    auto input = platform::CaptureDeviceInput::deviceInputWithDevice(
        CaptureDevice::defaultDeviceWithMediaType(platform::MediaTypeVideo));
    if (input && capture.session->canAddInput(input)) capture.session->addInput(input);
    capture.output = std::make_shared<platform::CaptureMetadataOutput>();
    if (capture.session->canAddOutput(capture.output)) capture.session->addOutput(capture.output);
    // The page is held weakly, so the output does not keep it alive.
    capture.output->setMetadataObjectsDelegate(page, &platform::RunLoop::main());
    capture.output->setMetadataObjectTypes({platform::MetadataObjectTypeQRCode});
    return capture;
}
