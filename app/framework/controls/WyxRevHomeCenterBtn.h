#pragma once

#include "platform/ui/Button.h"

// The portal buttons' image over title: the image 10 points above the middle, the title 10
// points under it.
class WyxRevHomeCenterBtn : public platform::Button {
  public:
    using Button::Button;

    void layoutSubviews() override;
};
