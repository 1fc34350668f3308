/*
 * Tests code points for white space and cuts it from both ends of a string. The trimming works on
 * decoded points but slices the original bytes, so a blank of several bytes goes whole.
 */
#include "platform/foundation/WhiteSpace.h"

#include "platform/foundation/Utf16.h"

namespace platform {

bool WhiteSpace::isWhiteSpaceOrNewline(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string WhiteSpace::trimmed(std::string_view text) {
    const auto points = Utf16::codePoints(text);
    std::size_t first = 0, last = points.size();
    while (first < last && isWhiteSpaceOrNewline(points[first].value)) ++first;
    while (last > first && isWhiteSpaceOrNewline(points[last - 1].value)) --last;
    if (first == last) return "";
    const std::size_t from = points[first].byteOffset;
    // For " é ", with é in two bytes, from is 1 and to is 1 + 2 = 3.
    const std::size_t to = points[last - 1].byteOffset + points[last - 1].byteLength;
    return std::string(text.substr(from, to - from));
}

}  // namespace platform
