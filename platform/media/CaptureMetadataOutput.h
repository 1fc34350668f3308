#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class CaptureMetadataOutput;
class CaptureSession;
class RunLoop;

using MetadataObjectType = std::string;
inline const MetadataObjectType MetadataObjectTypeQRCode = "org.iso.QRCode";

// A code the camera read: its kind, its text and where it was, in the camera's own coordinates
// (fractions of the frame, the x axis running down a portrait screen).
struct MetadataMachineReadableCodeObject {
    MetadataObjectType type;
    std::string stringValue;
    Rect bounds;
};

class CaptureMetadataOutputObjectsDelegate {
  public:
    virtual ~CaptureMetadataOutputObjectsDelegate() = default;
    virtual void captureOutput(
        CaptureMetadataOutput& output,
        const std::vector<std::shared_ptr<MetadataMachineReadableCodeObject>>& metadataObjects) {}
};

// A capture's code reader. The kinds it can look for are known once it is in a capture with a
// camera input; it reports only codes of the kinds asked for, inside its rect of interest, to
// its delegate on the delegate's queue (the main run loop).
class CaptureMetadataOutput {
  public:
    void setMetadataObjectsDelegate(WeakRef<CaptureMetadataOutputObjectsDelegate> delegate,
                                    RunLoop* queue);
    std::shared_ptr<CaptureMetadataOutputObjectsDelegate> metadataObjectsDelegate() const {
        return delegate_.lock();
    }
    RunLoop* metadataObjectsCallbackQueue() const { return queue_; }

    std::vector<MetadataObjectType> availableMetadataObjectTypes() const;
    // False (kinds unchanged) when a kind is not available yet, as the platform refuses it.
    bool setMetadataObjectTypes(std::vector<MetadataObjectType> types);
    const std::vector<MetadataObjectType>& metadataObjectTypes() const { return types_; }

    // In the camera's coordinates, fractions of 1; the whole frame by default.
    Rect rectOfInterest() const { return rectOfInterest_; }
    void setRectOfInterest(const Rect& rect) { rectOfInterest_ = rect; }

    // Whether a code at this place, of this kind, is reported.
    bool accepts(const MetadataMachineReadableCodeObject& code) const;

  private:
    friend class CaptureSession;
    WeakRef<CaptureMetadataOutputObjectsDelegate> delegate_;
    RunLoop* queue_ = nullptr;
    std::vector<MetadataObjectType> types_;
    Rect rectOfInterest_{0, 0, 1, 1};
    // Set while the output is in a capture that has a camera input.
    bool hasVideoInput_ = false;
};

}  // namespace platform
