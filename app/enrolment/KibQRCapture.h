#pragma once

#include <memory>

#include "platform/media/CaptureMetadataOutput.h"
#include "platform/media/CaptureSession.h"

// The camera set-up both enrolment scanners use: the back camera at a preset, reporting QR codes
// to the page on the main run loop. The page keeps both parts and starts the session itself.
struct KibQRCapture {
    std::shared_ptr<platform::CaptureSession> session;
    std::shared_ptr<platform::CaptureMetadataOutput> output;

    static KibQRCapture make(
        const platform::CaptureSessionPreset& preset,
        platform::WeakRef<platform::CaptureMetadataOutputObjectsDelegate> page);
};
