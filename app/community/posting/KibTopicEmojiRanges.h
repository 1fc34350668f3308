#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Utf16.h"

// Where the emoji codes put in from the emoji keyboard stand in a topic being written, so that
// each behaves as one unit: the keyboard's delete key and a backspace inside a code remove the
// whole code, and the ranges follow every edit in front of them. Codes typed by hand are plain
// text. The two posting pages keep different rules for a deletion of the whole text: the circle
// topic page still deletes only the code the deletion starts in, the class topic page lets the
// whole text go. A deletion or a replacement over a code always drops that code's range, so a
// range never points past the text or at characters that are no longer its code.
class KibTopicEmojiRanges {
  public:
    enum class Rules { circleTopic, classTopic };

    // The answer to a text view's change request: allowed as asked, or refused with the text
    // the page puts in its place and the caret.
    struct Edit {
        bool allow = true;
        std::optional<std::string> text;
        std::size_t caret = 0;
        bool operator==(const Edit&) const = default;
    };

    explicit KibTopicEmojiRanges(Rules rules) : rules_(rules) {}

    // The code goes at the end of the text, wherever the caret is.
    std::string appendCode(const std::string& text, const std::string& code);
    // The emoji keyboard's delete key: the last code put in goes whole when it is the last two
    // or three units of the text, else the last character.
    std::string deleteKey(const std::string& text);
    // A typed key, a paste or a deletion at `range` of the text view.
    Edit shouldChange(const std::string& text, platform::Utf16Range range,
                      const std::string& replacement);

    const std::vector<platform::Utf16Range>& ranges() const { return ranges_; }
    Rules rules() const { return rules_; }

  private:
    // The units [from, to) leave the text: ranges across them go, later ones move back.
    void removed(std::size_t from, std::size_t to);
    // `count` units come in at `at`: a range the point falls in goes, later ones move on.
    void inserted(std::size_t at, std::size_t count);

    Rules rules_;
    std::vector<platform::Utf16Range> ranges_;
};
