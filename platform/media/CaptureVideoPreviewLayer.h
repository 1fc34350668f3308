#pragma once

#include <memory>
#include <string>

#include "platform/ui/Layer.h"

namespace platform {

class CaptureSession;

using LayerVideoGravity = std::string;
inline const LayerVideoGravity LayerVideoGravityResizeAspect = "resizeAspect";
inline const LayerVideoGravity LayerVideoGravityResizeAspectFill = "resizeAspectFill";
inline const LayerVideoGravity LayerVideoGravityResize = "resize";

// The layer that shows what a capture's camera sees (nothing is drawn here; it keeps its capture
// and how the picture fills it).
class CaptureVideoPreviewLayer : public Layer {
  public:
    static std::shared_ptr<CaptureVideoPreviewLayer> layerWithSession(
        std::shared_ptr<CaptureSession> session);

    const std::shared_ptr<CaptureSession>& session() const { return session_; }
    const LayerVideoGravity& videoGravity() const { return gravity_; }
    void setVideoGravity(LayerVideoGravity gravity) { gravity_ = std::move(gravity); }

  private:
    std::shared_ptr<CaptureSession> session_;
    LayerVideoGravity gravity_ = LayerVideoGravityResizeAspect;
};

}  // namespace platform
