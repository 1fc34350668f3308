/*
 * Scans UTF-16 text from left to right for web addresses. At each position links() looks for a
 * known prefix, extends it over the units an address may hold, trims the end and requires a letter
 * or digit right after the prefix. The scan resumes where the link ended, so the ranges come in
 * order and do not overlap.
 */
#include "platform/ui/LinkDetector.h"

#include <algorithm>

namespace platform {

namespace {

char16_t lower(char16_t c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Only the text is folded, so the prefix must be given in lower case. The position must not exceed
// the text's size, or the subtraction would wrap round.
bool startsWithFolded(std::u16string_view text, std::size_t at, std::u16string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(text[at + i]) != prefix[i]) return false;
    }
    return true;
}

bool isAlnum(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAddressUnit(char16_t c) {
    if (c <= 0x20 || c >= 0x7F) return false;
    return std::u16string_view(u"<>\"'`{}[]|\\^").find(c) == std::u16string_view::npos;
}

// The length of the prefix an address starts with at `at`, or 0.
std::size_t prefixAt(std::u16string_view text, std::size_t at) {
    // A prefix inside a word or another address is none.
    if (at > 0 && (isAlnum(text[at - 1]) || text[at - 1] == '.' || text[at - 1] == '/' ||
                   text[at - 1] == '@' || text[at - 1] == '-'))
        return 0;
    for (std::u16string_view prefix : {u"https://", u"http://", u"www."}) {
        if (startsWithFolded(text, at, prefix)) return prefix.size();
    }
    return 0;
}

// Trailing punctuation that ends the sentence, not the address.
std::size_t trimmedEnd(std::u16string_view text, std::size_t start, std::size_t end) {
    // Repeats because one removal can expose another: "a(b))." loses the full stop, then the
    // unmatched parenthesis, and stops at "a(b)" where the counts are equal.
    while (end > start) {
        const char16_t c = text[end - 1];
        if (std::u16string_view(u".,;:!?").find(c) != std::u16string_view::npos) {
            --end;
            continue;
        }
        if (c == ')') {
            const auto body = text.substr(start, end - start);
            if (std::count(body.begin(), body.end(), u'(') <
                std::count(body.begin(), body.end(), u')')) {
                --end;
                continue;
            }
        }
        break;
    }
    return end;
}

}  // namespace

std::vector<LinkDetector::Link> LinkDetector::linksInString(std::string_view text) {
    return links(Utf16::toUtf16(text));
}

std::vector<LinkDetector::Link> LinkDetector::links(std::u16string_view text) {
    std::vector<Link> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t prefix = prefixAt(text, at);
        if (prefix == 0) {
            ++at;
            continue;
        }
        std::size_t end = at + prefix;
        while (end < text.size() && isAddressUnit(text[end])) ++end;
        end = trimmedEnd(text, at + prefix, end);
        // An address names at least a host.
        if (end == at + prefix || !isAlnum(text[at + prefix])) {
            at += prefix;
            continue;
        }
        std::string address = Utf16::fromUtf16(text.substr(at, end - at));
        if (prefix == 4) address = "http://" + address;
        found.push_back({{at, end - at}, std::move(address)});
        at = end;
    }
    return found;
}

}  // namespace platform
