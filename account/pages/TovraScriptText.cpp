/*
 * Builds a script call with one quoted argument: call inserts the function name as it is and the
 * text through escaped, so f and it's give f('it\'s').
 */
#include "account/pages/TovraScriptText.h"

std::string TovraScriptText::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == '\'') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            // U+2028 and U+2029 end a line inside a script string.
            out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // The separator takes three bytes in UTF-8; this skips two and the loop's own step the
            // third.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string TovraScriptText::call(std::string_view function, std::string_view text) {
    return std::string(function) + "('" + escaped(text.empty() ? "{}" : text) + "')";
}
