#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Utf16.h"

// The input bar's editing rules, kept apart from its views: emoji from the keyboard and the
// "[…]" units (the reply prefix) are deleted whole, the stored emoji ranges follow every change
// of the text in front of them, and typing stops once the text holds more than 500 UTF-16
// units. The text itself stays in the text view; each rule takes it as it stands and says what
// it becomes.
class JixInputEditor {
  public:
    static constexpr std::size_t kMaxUnits = 500;
    static constexpr const char* kPrefixStart = "[回复@";

    // The answer to a text view's change request: allowed as asked, or refused, and then with
    // the text the bar puts in its place (nothing when the text stays as it is) and the caret.
    struct Verdict {
        bool allow = true;
        std::optional<std::string> text;
        std::size_t caret = 0;
        bool operator==(const Verdict&) const = default;
    };

    // A typed key, a paste or a deletion at `range` (not the return key).
    Verdict shouldChange(const std::string& text, platform::Utf16Range range,
                         const std::string& replacement);
    // An emoji from the keyboard, appended at the end whatever the text's length.
    std::string appendEmoji(const std::string& text, const std::string& code);
    // The keyboard's delete key: an emoji at the end goes whole, else the last character.
    std::string deleteBackward(const std::string& text);
    // Puts the reply prefix for `name` in front of the text, in place of the stored one.
    std::string setPreText(const std::string& text, const std::string& name);
    // After a send empties the text.
    void clear() { emojiRangeArray_.clear(); }

    static std::string prefixFor(const std::string& name) { return kPrefixStart + name + "]"; }
    const std::vector<platform::Utf16Range>& emojiRangeArray() const { return emojiRangeArray_; }
    const std::optional<std::string>& preText() const { return preText_; }

  private:
    Verdict deleteUnit(const std::u16string& text, platform::Utf16Range range);
    Verdict deleteEmoji(const std::u16string& text, platform::Utf16Range range);
    // The units [from, to) leave the text: ranges inside or across them go, later ones move.
    void removed(std::size_t from, std::size_t to);
    // `count` units come in at `at`: a range they split goes, ranges from `at` on move.
    void inserted(std::size_t at, std::size_t count);

    std::vector<platform::Utf16Range> emojiRangeArray_;
    std::optional<std::string> preText_;
};
