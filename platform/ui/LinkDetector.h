#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Utf16.h"

namespace platform {

// The platform's data detector for web links: addresses that start with "http://", "https://"
// (either in any case) or "www.", as UTF-16 ranges of the text. An address runs to the first
// blank, non-ASCII character or character no address holds ("<", ">", quotes, brackets, braces,
// "|", "\", "^", "`"); punctuation that ends a sentence, and a closing parenthesis without its
// opening one, is left out at its end. A "www." address opens as "http://".
class LinkDetector {
  public:
    struct Link {
        Utf16Range range;
        // The address to open.
        std::string url;
    };

    static std::vector<Link> linksInString(std::string_view text);
    static std::vector<Link> links(std::u16string_view text);
};

}  // namespace platform
