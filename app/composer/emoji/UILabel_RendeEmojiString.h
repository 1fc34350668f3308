#pragma once

#include <string>

#include "platform/ui/Label.h"

// A label showing a text with its emoji codes as pictures.
class UILabel_RendeEmojiString {
  public:
    static void renderString(platform::Label& label, const std::string& text);
};
