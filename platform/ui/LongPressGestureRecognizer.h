#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// Recognises a finger held still: its action comes when the press has lasted long enough
// (began) and again when the finger lifts (ended).
class LongPressGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    double minimumPressDuration() const { return minimum_; }
    void setMinimumPressDuration(double seconds) { minimum_ = seconds; }

    bool recognizes(const Gesture& gesture) const override {
        return gesture.kind == Kind::LongPress;
    }
    void play(const Gesture& gesture) override;
    std::string kindName() const override { return "long press"; }

  private:
    double minimum_ = 0.5;
};

}  // namespace platform
