/*
 * Both functions build a new string in one pass. htmlDocument puts title, head and body in exactly
 * as given, so plain text has to go through htmlEscaped first.
 */
#include "demo/core/HtmlPage.h"

namespace demo {

std::string htmlDocument(std::string_view title, std::string_view head, std::string_view body) {
    std::string page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>";
    page.append(title).append("</title>").append(head).append("</head><body>");
    return page.append(body).append("</body></html>");
}

std::string htmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // An "&" that already starts a reference is escaped again, so escape a text only once.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace demo
