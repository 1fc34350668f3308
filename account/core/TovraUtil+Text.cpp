/*
 * Signs text with HMAC-SHA1, escapes and unescapes URL text, and replaces a fixed set of HTML
 * entities. The URL encoder escapes "%", "+" and the space along with the other reserved
 * characters, so the decoder restores exactly the text that was encoded.
 */
#include <algorithm>
#include <cstdio>

#include "account/core/TovraUtil.h"
#include "platform/crypto/DigestStream.h"

namespace {

constexpr std::string_view kReserved = "!*'();:@&=+$,/?%#[] `^{}\"|\\<>";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<std::string> decodePercents(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Two digits must follow the sign: "%41" passes, while "%4" makes the whole text fail
        // instead of being kept as written.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit fills the upper four bits: "%4a" gives 4 * 16 + 10 = 74, the letter J.
        out += static_cast<char>(high << 4 | low);
        i += 2;
    }
    return out;
}

// The search resumes behind the inserted text, so a replacement is not matched again in the same
// call. The pattern must not be empty, or the loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string TovraUtil::hmacSha1WithKey(const std::optional<std::string>& key,
                                       const std::optional<std::string>& text) {
    // Only a missing value stops here; an empty key or text is still signed.
    if (!key || !text) return "";
    platform::crypto::HmacSha1Stream mac(*key);
    mac.update(*text);
    return platform::crypto::hexUpper(mac.finish());
}

// The second argument lists the characters to escape, not those to leave alone; bytes outside it
// are copied unchanged.
std::string TovraUtil::addingPercentEncoding(std::string_view text, std::string_view characters) {
    std::string out;
    for (char c : text) {
        if (characters.find(c) == std::string_view::npos) {
            out += c;
            continue;
        }
        char escaped[4];
        // Without the cast a negative char would widen to a large number and print more than two
        // digits. The buffer holds "%", two digits and the closing zero.
        std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
        out += escaped;
    }
    return out;
}

std::string TovraUtil::URLEncode(std::string_view text) {
    return addingPercentEncoding(text, kReserved);
}

std::optional<std::string> TovraUtil::removingPercentEncoding(std::string_view text) {
    std::string plus(text);
    // Has to happen before decoding, or a plus written as "%2B" would also turn into a space:
    // "a+b%2B" must give "a b+".
    std::replace(plus.begin(), plus.end(), '+', ' ');
    return decodePercents(plus);
}

std::optional<std::string> TovraUtil::URLDecode(std::string_view text) {
    return removingPercentEncoding(text);
}

std::string TovraUtil::parseHtml(std::string text) {
    static const std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"},  {"&lt;", "<"},
        {"&gt;", ">"},    {"&nbsp;", " "}, {"&#34;", "\""}, {"&#39;", "'"},
        {"&#38;", "&"},   {"&#60;", "<"},  {"&#62;", ">"},  {"&#160;", " "},
    };
    for (const auto& [entity, character] : kEntities) replaceAll(text, entity, character);
    return text;
}
