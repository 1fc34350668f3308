#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/PercentEscapeSet.h"

namespace platform {

// Percent-escaping of UTF-8 texts for addresses, queries and form bodies, and its inverse.
class URLEscaping {
  public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // Every byte the set does not keep becomes "%XX" (upper-case hex). Works byte by byte, so a
    // multi-byte character becomes one escape per byte.
    static std::string escape(std::string_view text, const PercentEscapeSet& keep);

    // Replaces every "%XX" (either case) by its byte. Nothing when an escape is cut short or not
    // hex, or when the result is not valid UTF-8 (overlong forms, surrogates and code points past
    // U+10FFFF count as invalid). A text without escapes comes back as it is.
    static std::optional<std::string> decode(std::string_view text);
    // The form reading: every "+" becomes a blank first, then decode(); "%2B" stays a plus.
    static std::optional<std::string> decodeForm(std::string_view text);

    // "k1=v1&k2=v2" in the given order, keys and values escaped with the query-value set. Also
    // the body of an "application/x-www-form-urlencoded" request.
    static std::string queryString(const Pairs& pairs);

    static bool isValidUTF8(std::string_view text);
};

}  // namespace platform
