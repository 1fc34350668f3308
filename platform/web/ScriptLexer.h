#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptToken {
    enum class Kind { Name, String, Number, Punctuator, Literal, End };
    Kind kind = Kind::End;
    // The name, the string's value, the punctuator, or an object or array literal as written.
    std::string text;
    double number = 0;
};

// Cuts the small script language the page stand-in understands into tokens: names, quoted
// strings with their escapes, numbers, the punctuators . , ; ( ) [ ] = == === ! != !==, and
// object and array literals kept whole as written.
class ScriptLexer {
  public:
    // Nothing for text it cannot read (an unterminated string, a character of no token).
    static std::optional<std::vector<ScriptToken>> tokenize(std::string_view script);
};

}  // namespace platform
