#pragma once

#include <string>
#include <string_view>

namespace demo {

// A whole UTF-8 HTML page.
std::string htmlDocument(std::string_view title, std::string_view head, std::string_view body);
// Text safe in an element's content and in a double-quoted attribute: "&", "<", ">" and '"'
// written as references. Single quotes stay, so app links keep their form.
std::string htmlEscaped(std::string_view text);

}  // namespace demo
