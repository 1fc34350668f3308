#include "app/session/helpers/NSString_Extension.h"

#include <cstdint>
#include <string_view>

namespace {

bool isWhiteSpaceOrLineBreak(std::uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

// The code point at the front of the text and its length in bytes; nothing for bytes that are
// no well-formed UTF-8 (which are never blank).
std::optional<std::pair<std::uint32_t, std::size_t>> nextCodePoint(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || length > text.size()) return std::nullopt;
    std::uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (next & 0x3F);
    }
    // An overlong form (a blank spelt in more bytes than it needs) is no well-formed text.
    static constexpr std::uint32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kShortest[length]) return std::nullopt;
    return std::make_pair(c, length);
}

bool onlyBlanks(std::string_view text) {
    while (!text.empty()) {
        auto next = nextCodePoint(text);
        if (!next || !isWhiteSpaceOrLineBreak(next->first)) return false;
        text.remove_prefix(next->second);
    }
    return true;
}

}  // namespace

bool NSString_Extension::isBlankString(const std::optional<std::string>& text) {
    return !text || onlyBlanks(*text);
}

bool NSString_Extension::isBlankString(const std::string& text) {
    return onlyBlanks(text);
}

bool NSString_Extension::isBlankString(const char* text) {
    return !text || onlyBlanks(text);
}

bool NSString_Extension::isBlankString(const nlohmann::json& value) {
    if (value.is_null()) return true;
    if (!value.is_string()) return false;
    return onlyBlanks(value.get_ref<const std::string&>());
}
