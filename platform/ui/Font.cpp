/*
 * Builds font values and derives character widths from two code point tables. advance() scales the
 * ratio from advanceRatio(), which treats a character found in neither table as narrow. Name and
 * weight play no part in widths: at size 14 a wide character takes 14 and a narrow one 7.
 */
#include "platform/ui/Font.h"

#include "platform/foundation/TextReading.h"

namespace platform {

namespace {

// Both ends are inclusive, so a single code point is written with first equal to last.
struct Span {
    char32_t first;
    char32_t last;
};

bool inAny(char32_t c, const Span* spans, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (c >= spans[i].first && c <= spans[i].last) return true;
    }
    return false;
}

constexpr Span kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F000, 0x1F2FF},
    {0x1F300, 0x1F64F}, {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF},
    {0x20000, 0x3FFFD},
};

constexpr Span kZeroWidth[] = {
    {0x0300, 0x036F}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x2064},   {0x20D0, 0x20FF},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0x1F3FB, 0x1F3FF}, {0xE0000, 0xE01EF},
};

}  // namespace

Font Font::systemFontOfSize(double size) {
    return {"system", size, FontWeight::Regular};
}

Font Font::boldSystemFontOfSize(double size) {
    return {"system", size, FontWeight::Bold};
}

Font Font::fontWithName(const std::string& name, double size) {
    // The match is case-sensitive and finds the word anywhere: "SemiBold" gives Bold, "bold" gives
    // Regular.
    const bool bold = name.find("Bold") != std::string::npos;
    return {name, size, bold ? FontWeight::Bold : FontWeight::Regular};
}

Font Font::fontWithSize(double size) const {
    // Carries the weight over instead of deriving it from the name, so a bold system font stays
    // bold.
    return {name, size, weight};
}

double Font::advance(char32_t codePoint) const {
    return pointSize * advanceRatio(codePoint);
}

bool Font::isWide(char32_t c) {
    return inAny(c, kWide, std::size(kWide));
}

bool Font::isZeroWidth(char32_t c) {
    return inAny(c, kZeroWidth, std::size(kZeroWidth));
}

double Font::advanceRatio(char32_t c) {
    // Zero width is tested first because the tables overlap: 0x1F3FB to 0x1F3FF also lie in the
    // wide span 0x1F300 to 0x1F64F and would otherwise advance by a full size.
    if (isZeroWidth(c)) return 0;
    return isWide(c) ? kWideAdvance : kNarrowAdvance;
}

std::string Font::description() const {
    const std::string size = TextReading::numberText(pointSize);
    if (name == "system") return (weight == FontWeight::Bold ? "bold " : "system ") + size;
    return name + " " + size;
}

}  // namespace platform
