#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// Recognises a finger moving (from an edge too): began, changed with the whole translation,
// ended. The translation and velocity are in window points (the headless kit does not rotate
// views under a pan).
class PanGestureRecognizer : public GestureRecognizer {
  public:
    // A played pan takes this long, for the velocity.
    static constexpr double kPlayedDuration = 0.25;

    using GestureRecognizer::GestureRecognizer;

    Point translationInView(const View* view) const { return translation_; }
    void setTranslation(Point translation, const View* view) { translation_ = translation; }
    Point velocityInView(const View* view) const { return velocity_; }

    bool recognizes(const Gesture& gesture) const override {
        return gesture.kind == Kind::Pan || gesture.kind == Kind::EdgePan;
    }
    void play(const Gesture& gesture) override;
    std::string kindName() const override { return "pan"; }

    void beginTracking(Point at, double now) override;
    void continueTracking(Point at, double now) override;
    void endTracking(Point at, double now) override;

  private:
    Point translation_;
    Point velocity_;
    Point start_;
    Point last_;
    double lastTime_ = 0;
};

}  // namespace platform
