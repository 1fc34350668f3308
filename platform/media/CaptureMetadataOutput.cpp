/*
 * Filters the codes a capture offers by kind and place. The kinds can be set only while
 * CaptureSession has marked the output as having a camera, so the output must join such a capture
 * first.
 */
#include "platform/media/CaptureMetadataOutput.h"

#include <algorithm>

namespace platform {

void CaptureMetadataOutput::setMetadataObjectsDelegate(
    WeakRef<CaptureMetadataOutputObjectsDelegate> delegate, RunLoop* queue) {
    delegate_ = std::move(delegate);
    queue_ = queue;
}

std::vector<MetadataObjectType> CaptureMetadataOutput::availableMetadataObjectTypes() const {
    if (!hasVideoInput_) return {};
    return {MetadataObjectTypeQRCode};
}

bool CaptureMetadataOutput::setMetadataObjectTypes(std::vector<MetadataObjectType> types) {
    const auto available = availableMetadataObjectTypes();
    // Checks the whole list before storing anything, so one unavailable kind leaves types_
    // untouched.
    for (const auto& t : types) {
        if (std::find(available.begin(), available.end(), t) == available.end()) return false;
    }
    types_ = std::move(types);
    return true;
}

bool CaptureMetadataOutput::accepts(const MetadataMachineReadableCodeObject& code) const {
    if (std::find(types_.begin(), types_.end(), code.type) == types_.end()) return false;
    // The centre alone decides, edges included: bounds (0.4, 0.4, 0.2, 0.2) count as the point
    // (0.5, 0.5).
    const Point centre = code.bounds.center();
    const Rect& r = rectOfInterest_;
    return centre.x >= r.minX() && centre.x <= r.maxX() && centre.y >= r.minY() &&
           centre.y <= r.maxY();
}

}  // namespace platform
