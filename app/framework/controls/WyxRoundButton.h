#pragma once

#include "platform/ui/Button.h"

// A button with rounded top corners and a light hairline along its outline.
class WyxRoundButton : public platform::Button {
  public:
    using Button::Button;

    void drawRect(const platform::Rect& rect) override;
};
