#pragma once

#include <string>

#include "platform/ui/TextView.h"

// A text view's text with its emoji pictures turned back into their codes, as texts are stored
// and sent.
class UITextView_EmojiParser {
  public:
    static std::string fullText(const platform::TextView& view);
    // The full text without its last unit: a whole emoji code when the text ends in an emoji,
    // else its last character (a pair is never split). The view is not changed.
    static std::string deleteText(const platform::TextView& view);
};
