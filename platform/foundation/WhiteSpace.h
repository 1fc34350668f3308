#pragma once

#include <string>
#include <string_view>

namespace platform {

// Blanks and line breaks as the platform's white-space-and-newline set counts them (Unicode
// white space, U+0085 and U+2028/9 included).
class WhiteSpace {
  public:
    static bool isWhiteSpaceOrNewline(char32_t c);
    // The text without blanks and line breaks at either end.
    static std::string trimmed(std::string_view text);
};

}  // namespace platform
