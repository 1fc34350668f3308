#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

// Titles with images, colour backgrounds per state, and a button showing only its background.
class UIButton_Extension {
  public:
    static void setTitle(platform::Button& button, std::optional<std::string> title,
                         std::shared_ptr<const platform::Image> image,
                         platform::ControlState state);
    // The state's background image becomes a 1 × 1 image of the colour.
    static void setBackgroundColor(platform::Button& button, platform::Color color,
                                   platform::ControlState state);
    // True hides the image view and the title label, false shows them; the background stays.
    static void setHiddenWithBackgroundColor(platform::Button& button, bool hidden);
    // A 1 × 1 pixel image filled with the colour.
    static std::shared_ptr<const platform::Image> imageWithColor(platform::Color color);
};
