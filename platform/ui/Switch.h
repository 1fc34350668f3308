/*
 * Holds an on/off state that code sets silently and a tap flips with an event. Its reported size
 * is constant, whatever space is offered.
 */
#pragma once

#include <optional>

#include "platform/ui/Control.h"

namespace platform {

// An on/off switch; a tap turns it and sends "value changed". Its size is the platform's.
class Switch : public Control {
  public:
    static constexpr Size kSize{51, 31};

    Switch();
    explicit Switch(const Rect& frame);

    bool isOn() const { return on_; }
    void setOn(bool on) { on_ = on; }
    // The animated flag has no effect: the state changes at once, as in the other overload.
    void setOn(bool on, bool animated) { on_ = on; }
    std::optional<Color> onTintColor() const { return onTint_; }
    void setOnTintColor(std::optional<Color> color) { onTint_ = color; }
    std::optional<Color> thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<Color> color) { thumbTint_ = color; }

    Size intrinsicContentSize() const override { return kSize; }
    Size sizeThatFits(Size) const override { return kSize; }

  protected:
    // Flips the state before sending the event, so handlers read the new value from isOn.
    void didTap() override;

  private:
    bool on_ = false;
    std::optional<Color> onTint_;
    std::optional<Color> thumbTint_;
};

}  // namespace platform
