#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace platform {

enum class ProgressViewStyle { Default = 0, Bar };

// A bar that shows how far a task has come: its progress, from 0 to 1. Nothing is drawn; the
// value is kept for the page and its tests to read. Main thread only.
class ProgressView : public View {
  public:
    static constexpr double kBarHeight = 2;

    ProgressView();
    explicit ProgressView(const Rect& frame);
    explicit ProgressView(ProgressViewStyle style);

    float progress() const { return progress_; }
    // Values outside 0…1 are pinned to the nearer end, and a value that is not a number to 0.
    virtual void setProgress(float progress);
    // Animated: the value is set at once and the move recorded as an animation.
    void setProgress(float progress, bool animated);

    ProgressViewStyle progressViewStyle() const { return style_; }
    void setProgressViewStyle(ProgressViewStyle style) { style_ = style; }
    std::optional<Color> progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> color) { progressTint_ = color; }
    std::optional<Color> trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> color) { trackTint_ = color; }

    Size intrinsicContentSize() const override;

  private:
    float progress_ = 0;
    ProgressViewStyle style_ = ProgressViewStyle::Default;
    std::optional<Color> progressTint_;
    std::optional<Color> trackTint_;
};

}  // namespace platform
