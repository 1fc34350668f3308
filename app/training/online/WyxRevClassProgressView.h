#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
class ShapeLayer;
}  // namespace platform

// The small ring of a task row: a thin track, an arc that fills clockwise from the top with the
// progress and the percentage in the middle; from 100 per cent on, the finish picture instead.
class WyxRevClassProgressView : public platform::View {
  public:
    static constexpr const char* kFinishImage = "details_icon_complete";

    explicit WyxRevClassProgressView(const platform::Rect& frame = {0, 0, 30, 30});

    double progress() const { return progress_; }
    void setProgress(double percent);

    // "46%" for 45.5: whole numbers, halves away from zero.
    static std::string percentText(double percent);

    const std::shared_ptr<platform::View>& containerView() const { return container_; }
    const std::shared_ptr<platform::ShapeLayer>& progressLayer() const { return progressLayer_; }
    const std::shared_ptr<platform::Label>& progressLabel() const { return progressLabel_; }
    const std::shared_ptr<platform::ImageView>& finishImageView() const { return finishImage_; }

  private:
    double progress_ = 0;
    std::shared_ptr<platform::View> container_;
    std::shared_ptr<platform::ShapeLayer> trackLayer_;
    std::shared_ptr<platform::ShapeLayer> progressLayer_;
    std::shared_ptr<platform::Label> progressLabel_;
    std::shared_ptr<platform::ImageView> finishImage_;
};
