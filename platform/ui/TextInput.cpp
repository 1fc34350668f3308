/*
 * Turns a key into a range and a replacement, then computes the edited text and caret without
 * touching the caller's state, so an input can ask its delegate between the two steps.
 */
#include "platform/ui/TextInput.h"

namespace platform {

TextEdit TextEditing::insertion(const std::string& text, Utf16Range selection, std::string typed) {
    return {Utf16::composedRange(text, selection), std::move(typed)};
}

std::optional<TextEdit> TextEditing::deletion(const std::string& text, Utf16Range selection) {
    const Utf16Range range = Utf16::composedRange(text, selection);
    if (range.length > 0) return TextEdit{range, ""};
    if (range.location == 0) return std::nullopt;
    // With a surrogate pair at units 3 and 4 and the caret at 5, {4, 1} widens to {3, 2}.
    return TextEdit{Utf16::composedRange(text, {range.location - 1, 1}), ""};
}

std::optional<TextEditing::Result> TextEditing::apply(const std::string& text,
                                                      const TextEdit& edit) {
    auto edited = Utf16::replacing(text, edit.range, edit.replacement);
    if (!edited) return std::nullopt;
    const std::size_t caret = edit.range.location + Utf16::length(edit.replacement);
    return Result{std::move(*edited), {caret, 0}};
}

}  // namespace platform
