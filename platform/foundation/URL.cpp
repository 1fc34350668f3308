/*
 * Splits an absolute URL by cutting a shrinking view. Characters and escapes are checked over the
 * whole text first; then the scheme ends at the first colon, the fragment starts at the first "#"
 * and the query at the first "?", and the authority is taken before the path. The order matters: a
 * "?" behind "#" belongs to the fragment, and a "/" or "@" behind "?" to the query. A failed step
 * returns nothing, so no half-filled URL gets out.
 */
#include "platform/foundation/URL.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

bool isAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool urlIsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return urlIsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Characters a URL may hold outside an IPv6 host: unreserved, reserved but the brackets, "%".
bool isURLCharacter(char c) {
    if (isAlpha(c) || urlIsDigit(c)) return true;
    static constexpr std::string_view kOthers = "-._~!$&'()*+,;=:/?#@%";
    return kOthers.find(c) != std::string_view::npos;
}

bool escapesAreWellFormed(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // The length test comes first, so that the two reads stay inside the text: in "100%2" only
        // two characters are left at the "%".
        if (text.size() - i < 3 || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
        i += 2;
    }
    return true;
}

std::string lowerCased(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool isValidScheme(std::string_view scheme) {
    if (scheme.empty() || !isAlpha(scheme[0])) return false;
    for (char c : scheme) {
        if (!isAlpha(c) && !urlIsDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// Checks the characters alone, not how the groups are arranged.
bool isValidIPv6Literal(std::string_view inside) {
    if (inside.empty()) return false;
    for (char c : inside) {
        if (!isHex(c) && c != ':' && c != '.') return false;
    }
    return true;
}

std::optional<uint16_t> parsePort(std::string_view digits) {
    // Five digits at most keep the sum under 100000, so it cannot overflow before the range test.
    // "00080" reads as 80, while "000080" is refused for its length.
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (!urlIsDigit(c)) return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return static_cast<uint16_t>(value);
}

}  // namespace

std::optional<URL> URL::parse(std::string_view text) {
    // Brackets are checked with the host; everything else must be a URL character.
    for (char c : text) {
        if (!isURLCharacter(c) && c != '[' && c != ']') return std::nullopt;
    }
    if (!escapesAreWellFormed(text)) return std::nullopt;

    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || !isValidScheme(text.substr(0, colon))) {
        return std::nullopt;
    }
    URL url;
    url.text_ = std::string(text);
    url.scheme_ = lowerCased(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);

    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
        url.fragment_ = std::string(rest.substr(hash + 1));
        if (url.fragment_->find('#') != std::string::npos) return std::nullopt;
        rest = rest.substr(0, hash);
    }
    if (const size_t question = rest.find('?'); question != std::string_view::npos) {
        url.query_ = std::string(rest.substr(question + 1));
        rest = rest.substr(0, question);
    }
    // Stays 0 without "//", so that everything left becomes the path: "mailto:a@b" has the path
    // "a@b" and no user.
    size_t authorityEnd = 0;
    if (rest.substr(0, 2) == "//") {
        authorityEnd = rest.find('/', 2);
        if (authorityEnd == std::string_view::npos) authorityEnd = rest.size();
        if (!url.parseAuthority(rest.substr(2, authorityEnd - 2))) return std::nullopt;
    }
    url.path_ = std::string(rest.substr(authorityEnd));
    // Brackets may only stand around an IPv6 host.
    const auto brackets =
        std::count_if(text.begin(), text.end(), [](char c) { return c == '[' || c == ']'; });
    if (brackets != (url.host_.starts_with('[') ? 2 : 0)) return std::nullopt;
    return url;
}

bool URL::parseAuthority(std::string_view authority) {
    hasAuthority_ = true;
    // The last "@" divides, so "a:b@c@h" gives the user "a:b@c" and the host "h". A password stays
    // part of user_.
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        user_ = std::string(authority.substr(0, at));
        authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    std::optional<std::string_view> portText;
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        if (!isValidIPv6Literal(authority.substr(1, close - 1))) return false;
        host = authority.substr(0, close + 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return false;
            portText = after.substr(1);
        }
    } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        // The first colon divides: "h:80:1" leaves "80:1" as the port text, which parsePort()
        // refuses.
        host = authority.substr(0, colon);
        portText = authority.substr(colon + 1);
    }
    if (portText && !portText->empty()) {
        port_ = parsePort(*portText);
        if (!port_) return false;
    }
    host_ = lowerCased(host);
    return true;
}

std::optional<uint16_t> URL::effectivePort() const {
    if (port_) return port_;
    if (scheme_ == "http") return 80;
    if (scheme_ == "https") return 443;
    return std::nullopt;
}

}  // namespace platform
