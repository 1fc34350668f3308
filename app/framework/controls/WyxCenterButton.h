#pragma once

#include "platform/ui/Button.h"

// A button that stacks its image over its title, both centred.
class WyxCenterButton : public platform::Button {
  public:
    using Button::Button;

    void layoutSubviews() override;
};
