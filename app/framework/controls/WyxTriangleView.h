#pragma once

#include "platform/ui/View.h"

// The white pointer triangle of the circle header.
class WyxTriangleView : public platform::View {
  public:
    using View::View;

    void drawRect(const platform::Rect& rect) override;
};
