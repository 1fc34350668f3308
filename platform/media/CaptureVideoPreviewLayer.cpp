/*
 * Creates a preview layer that shares ownership of its capture, keeping the capture alive as long
 * as the layer holds it.
 */
#include "platform/media/CaptureVideoPreviewLayer.h"

#include "platform/media/CaptureSession.h"

namespace platform {

std::shared_ptr<CaptureVideoPreviewLayer> CaptureVideoPreviewLayer::layerWithSession(
    std::shared_ptr<CaptureSession> session) {
    auto layer = make<CaptureVideoPreviewLayer>();
    layer->session_ = std::move(session);
    return layer;
}

}  // namespace platform
