#pragma once

#include <memory>

#include "platform/ui/Rect.h"

namespace platform {
class Button;
class View;
}  // namespace platform

// The grey bar the results pages keep along their bottom edge, only its top border showing.
class EvaluationBottomBar {
  public:
    // Added to the page's view along its bottom edge.
    static std::shared_ptr<platform::View> make(platform::View& page);
    // The bar's centred round button (120 × 24) with a white title.
    static std::shared_ptr<platform::Button> pillButton(const char* title,
                                                        const platform::Rect& barBounds);
};
