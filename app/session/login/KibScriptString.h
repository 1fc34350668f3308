#pragma once

#include <string>
#include <string_view>

// Text put into a page's script inside single quotes, so that it stays one string whatever it
// holds: backslashes, quotes and line breaks (also U+2028 and U+2029, which end a script line)
// are escaped.
class KibScriptString {
  public:
    static std::string singleQuoted(std::string_view text);
    // "document.getElementById('<id>').value=('<text>')" with the text escaped.
    static std::string assignValue(std::string_view elementId, std::string_view text);
};
