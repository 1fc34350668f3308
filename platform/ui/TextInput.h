#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Utf16.h"

namespace platform {

// The keys the keyboard sends to the text input that is first responder.
class TextInput {
  public:
    virtual ~TextInput() = default;
    // One key or a pasted text at the selection; "\n" is the return key.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual bool hasText() const = 0;
};

// What a key does to a text and its selection, shared by every text input. Ranges count UTF-16
// units and always cover whole code points.
struct TextEdit {
    Utf16Range range;
    std::string replacement;
};

class TextEditing {
  public:
    // Typing replaces the selection (clamped to the text).
    static TextEdit insertion(const std::string& text, Utf16Range selection, std::string typed);
    // Deleting removes the selection, or the code point before the caret; nothing at the start.
    static std::optional<TextEdit> deletion(const std::string& text, Utf16Range selection);
    // The edited text and the caret after it; nothing when the range is not in the text.
    struct Result {
        std::string text;
        Utf16Range caret;
    };
    static std::optional<Result> apply(const std::string& text, const TextEdit& edit);
};

}  // namespace platform
