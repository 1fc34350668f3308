/*
 * Replaces character references in text with their UTF-8 bytes. decode copies the stretches
 * between ampersands and asks reference about each "&"; that parses a number or looks up a name,
 * and utf8 encodes the result. Decoded output is not scanned again, so "&amp;lt;" becomes "&lt;"
 * and not "<".
 */
#include "platform/web/HTMLEntities.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace platform {

namespace {

// Names stand without "&" and ";" and match in exact case, so "&AMP;" stays as written.
constexpr std::array<std::pair<std::string_view, char32_t>, 26> kNamed{{
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"copy", 0xA9},    {"reg", 0xAE},     {"middot", 0xB7},  {"hellip", 0x2026},
    {"mdash", 0x2014}, {"ndash", 0x2013}, {"laquo", 0xAB},   {"raquo", 0xBB},   {"yen", 0xA5},
    {"times", 0xD7},   {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"lsquo", 0x2018}, {"rsquo", 0x2019},
    {"bull", 0x2022},  {"trade", 0x2122}, {"euro", 0x20AC},  {"deg", 0xB0},     {"divide", 0xF7},
    {"ensp", 0x2002},
}};

// Surrogates, 0xD800 to 0xDFFF, are halves of UTF-16 pairs and have no UTF-8 form of their own.
bool isCharacter(char32_t cp) {
    return cp != 0 && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

// The reference starting at text[at] == '&': its characters and its length, or nothing.
std::optional<std::pair<std::string, std::size_t>> reference(std::string_view text,
                                                             std::size_t at) {
    const std::size_t semi = text.find(';', at + 1);
    // The body may have at most 11 characters, so an ampersand in running text does not pair with
    // a distant semicolon.
    if (semi == std::string_view::npos || semi - at > 12) return std::nullopt;
    const std::string_view body = text.substr(at + 1, semi - at - 1);
    if (body.empty()) return std::nullopt;
    if (body[0] == '#') {
        const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
        const std::string_view digits = body.substr(hex ? 2 : 1);
        unsigned long value = 0;
        auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
        // All digits must be used up: "&#12a;" and "&#;" are no references and stay as written.
        if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
            return std::nullopt;
        // The length counts both "&" and ";": for "&#39;" at 0, semi is 4 and the length 5.
        return std::pair{HTMLEntities::utf8(static_cast<char32_t>(value)), semi - at + 1};
    }
    for (const auto& [name, cp] : kNamed) {
        if (name == body) return std::pair{HTMLEntities::utf8(cp), semi - at + 1};
    }
    return std::nullopt;
}

}  // namespace

std::string HTMLEntities::utf8(char32_t cp) {
    // Replaced before encoding, so the branches below see only valid code points.
    if (!isCharacter(cp)) cp = 0xFFFD;
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes carry 4, 6 and 6 bits: U+4E2D becomes E4 B8 AD.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string HTMLEntities::decode(std::string_view text) {
    std::string out;
    // Enough for the whole result, since each reference is longer than the bytes it yields.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, amp - i));
        if (auto ref = reference(text, amp)) {
            out += ref->first;
            i = amp + ref->second;
        } else {
            out += '&';
            // Only the "&" is consumed, so a reference right behind it is still found: "&&lt;"
            // gives "&<".
            i = amp + 1;
        }
    }
    return out;
}

}  // namespace platform
