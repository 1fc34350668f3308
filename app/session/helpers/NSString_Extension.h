#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Small operations on texts.
class NSString_Extension {
  public:
    // True for nothing, for the null value, and for a text that is empty once blanks and line
    // breaks (Unicode white space, U+0085 and U+2028/9 included) are trimmed from both ends.
    static bool isBlankString(const std::optional<std::string>& text);
    static bool isBlankString(const std::string& text);
    static bool isBlankString(const char* text);
    // A JSON value as the server sent it: null is blank, a string as above, any other value
    // (number, flag, array, object) is not a text and so not blank.
    static bool isBlankString(const nlohmann::json& value);
};
