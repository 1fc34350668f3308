#pragma once

#include <string>
#include <string_view>

// Texts native code hands a login page inside a script: one single-quoted argument, escaped so
// the page's function receives the text unchanged.
class TovraScriptText {
  public:
    // Backslash, apostrophe, carriage return, line feed and the line and paragraph separators.
    static std::string escaped(std::string_view text);
    // "function('text')"; a missing or empty text is sent as "{}".
    static std::string call(std::string_view function, std::string_view text);
};
