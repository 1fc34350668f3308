#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A range of UTF-16 units, as the platform's text ranges count.
struct Utf16Range {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const Utf16Range&) const = default;
};

// UTF-8 texts seen as the platform sees them: as UTF-16 units. Every length, cut and range here
// counts units; no operation ever splits a surrogate pair or a multi-byte character. A malformed
// byte counts as one unit (it reads as U+FFFD) and is kept as it is in the texts cut from it.
class Utf16 {
  public:
    struct CodePoint {
        char32_t value = 0;
        std::size_t byteOffset = 0;
        std::size_t byteLength = 0;
        std::size_t unitOffset = 0;
        std::size_t units = 0;  // 1, or 2 for a pair
    };

    static constexpr char32_t kReplacement = 0xFFFD;

    static std::vector<CodePoint> codePoints(std::string_view text);
    static std::size_t length(std::string_view text);

    // The units [location, location + length), clamped to the text; a pair cut in half at either
    // edge is left out.
    static std::string substring(std::string_view text, std::size_t location, std::size_t length);
    static std::string prefix(std::string_view text, std::size_t units);
    // The bytes of that prefix, read only as far as it goes: a text that fits whole gives its
    // size, so one pass both asks whether a text is longer and finds where to cut it.
    static std::size_t prefixBytes(std::string_view text, std::size_t units);
    // The text as it is when it has at most that many units, else that prefix and "...", made
    // in the spare: a list's cut of a long text.
    static std::string_view shortened(std::string_view text, std::size_t units, std::string& spare);
    // The range widened to whole code points and clamped to the text.
    static Utf16Range composedRange(std::string_view text, Utf16Range range);
    // The text with the range (widened to whole code points) replaced; nothing when the range
    // does not lie inside the text.
    static std::optional<std::string> replacing(std::string_view text, Utf16Range range,
                                                std::string_view replacement);

    static std::u16string toUtf16(std::string_view text);
    // A lone surrogate becomes U+FFFD.
    static std::string fromUtf16(std::u16string_view units);
    static std::string encode(char32_t codePoint);
};

}  // namespace platform
