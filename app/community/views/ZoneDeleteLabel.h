#pragma once

#include <functional>

#include "platform/ui/Label.h"

// The tappable "删除" of topic and review rows: highlighted while a finger is on it, and a short
// zoom that the rows start before they report the tap.
class ZoneDeleteLabel : public platform::Label {
  public:
    static constexpr double kZoomScale = 1.4;
    static constexpr double kZoomDuration = 0.3;

    explicit ZoneDeleteLabel(const platform::Rect& frame);

    // What a lifted finger does (the row's delete action).
    void setTapped(std::function<void()> tapped) { tapped_ = std::move(tapped); }

    void touchesBegan(const platform::Touches& touches) override;
    void touchesEnded(const platform::Touches& touches) override;
    // The label keeps the touches it handles: the row under it is not selected as well (a
    // review's row would address a reply to its author).
    bool receiveTap() override { return true; }
    // Scaled to 1.4 at once, back to its size in 0.3 s.
    void zoomAnimation();

  private:
    std::function<void()> tapped_;
};
