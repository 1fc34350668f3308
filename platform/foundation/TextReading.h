#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The platform's lenient readings of a text as a number or a flag, used wherever a stored or
// received value may be a text where a number is expected.
class TextReading {
  public:
    // Leading blanks, an optional sign, then digits up to the first other character; 0 when there
    // are none; saturates at the 64-bit limits.
    static std::int64_t integerValue(std::string_view text);
    // Leading blanks then a decimal number (as strtod reads it, no hex or "inf"); 0 when none.
    static double doubleValue(std::string_view text);
    // Leading blanks, an optional sign and leading zeros skipped; true when the next character is
    // Y, y, T, t or a digit 1-9 ("YES", "true", "1", "007"); false otherwise.
    static bool boolValue(std::string_view text);
    // The shortest text that reads back as the same number; integral values below 2^53 have no
    // fraction or exponent ("3", "-0.5", "1e+300").
    static std::string numberText(double value);
};

}  // namespace platform
