#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace platform {

// Recognises a tap of its number of taps (1 unless set); it sends its action once, recognised.
class TapGestureRecognizer : public GestureRecognizer {
  public:
    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return taps_; }
    void setNumberOfTapsRequired(int taps) { taps_ = taps < 1 ? 1 : taps; }
    int numberOfTouchesRequired() const { return touches_; }
    void setNumberOfTouchesRequired(int touches) { touches_ = touches < 1 ? 1 : touches; }

    bool recognizes(const Gesture& gesture) const override {
        return gesture.kind == Kind::Tap && gesture.taps == taps_;
    }
    std::string kindName() const override { return "tap"; }

  private:
    int taps_ = 1;
    int touches_ = 1;
};

}  // namespace platform
