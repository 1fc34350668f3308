/*
 * Escapes a text byte by byte for use inside a single-quoted script literal and builds on that the
 * statement that fills a form field by its id. UTF-8 sequences other than the two line separators
 * pass through unchanged.
 */
#include "app/session/login/KibScriptString.h"

std::string KibScriptString::singleQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                out += "\\\\";
                continue;
            case '\'':
                out += "\\'";
                continue;
            case '"':
                out += "\\\"";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case '\r':
                out += "\\r";
                continue;
            default:
                break;
        }
        // U+2028 and U+2029 are E2 80 A8 and E2 80 A9 in UTF-8.
        if (c == '\xE2' && text.substr(i + 1, 1) == "\x80" && i + 2 < text.size() &&
            (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            // The loop's own step passes the first byte, so all three bytes give way to one
            // escape.
            i += 2;
            continue;
        }
        out += c;
    }
    return out;
}

// Both parts are escaped, so the text a'b ends up as value=('a\'b') and cannot close the literal.
std::string KibScriptString::assignValue(std::string_view elementId, std::string_view text) {
    return "document.getElementById('" + singleQuoted(elementId) + "').value=('" +
           singleQuoted(text) + "')";
}
