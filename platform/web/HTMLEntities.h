#pragma once

#include <string>
#include <string_view>

namespace platform {

// Character references in HTML text and attribute values.
class HTMLEntities {
  public:
    // "&amp;", "&#39;", "&#x4E2D;" and the common named references become their characters; a
    // reference that names nothing known, or a number that is no character (0, a surrogate, past
    // U+10FFFF), reads as U+FFFD for numbers and stays as written for names.
    static std::string decode(std::string_view text);
    // The UTF-8 form of a code point; U+FFFD for one that is no character.
    static std::string utf8(char32_t codePoint);
};

}  // namespace platform
