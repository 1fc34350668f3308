#pragma once

#include <string>

namespace platform {

enum class FontWeight { Regular, Bold };

// The one font model that measures and lays out every text, so heights are deterministic and a
// test can compute them: a wide (CJK, kana, hangul, full-width, emoji) character advances by the
// point size, every other visible character by half of it, combining marks and joiners by
// nothing. Ascender and descender are fixed fractions of the size, and the line height is their
// sum.
struct Font {
    static constexpr double kWideAdvance = 1.0;
    static constexpr double kNarrowAdvance = 0.5;
    static constexpr double kAscender = 0.95;
    static constexpr double kDescender = 0.25;
    static constexpr double kLineHeight = kAscender + kDescender;
    // The platform's default size where a text has no font of its own.
    static constexpr double kDefaultSize = 12;
    static constexpr double kSystemFontSize = 14;
    static constexpr double kLabelFontSize = 17;

    std::string name = "system";
    double pointSize = kDefaultSize;
    FontWeight weight = FontWeight::Regular;

    static Font systemFontOfSize(double size);
    static Font boldSystemFontOfSize(double size);
    // Any family name is taken; one with "Bold" in it is bold.
    static Font fontWithName(const std::string& name, double size);

    Font fontWithSize(double size) const;
    // Advance of one code point in this font (see above).
    double advance(char32_t codePoint) const;
    double ascender() const { return pointSize * kAscender; }
    // Negative, as on the platform.
    double descender() const { return -pointSize * kDescender; }
    double lineHeight() const { return pointSize * kLineHeight; }

    // Advance class of a code point: 1 wide, 0.5 narrow, 0 for marks, joiners and selectors.
    static double advanceRatio(char32_t codePoint);
    static bool isWide(char32_t codePoint);
    static bool isZeroWidth(char32_t codePoint);

    bool operator==(const Font&) const = default;
    // "system 14", "bold 14", or the family name and size.
    std::string description() const;
};

}  // namespace platform
