/*
 * Compiles a date pattern into a list of literal and field tokens, then walks that list both to
 * print a moment and to read one back. Printing turns the seconds into civil time in the
 * formatter's zone and renders token by token. Reading consumes the text from the front, fills a
 * CivilTime and converts it to seconds in the same zone. The tokens are rebuilt whenever the
 * pattern is set, while the zone is looked up at each call.
 */
#include "platform/foundation/DateFormatter.h"

#include <cmath>
#include <utility>

namespace platform {

namespace {

bool isField(char c) {
    switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'h':
        case 'm':
        case 's':
        case 'S':
            return true;
        default:
            return false;
    }
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The width counts digits without the sign and never cuts: -5 at width 4 gives "-0005", and 2024
// at width 1 stays "2024".
std::string padded(long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

// Cuts or extends, never rounds: 987 ms gives "98" at width 2 and "98700" at width 5. Padding to
// three digits first keeps 7 ms at width 1 a "0", not a "7".
std::string fraction(int millisecond, int width) {
    std::string digits = padded(millisecond, 3);
    if (width <= 3) return digits.substr(0, width);
    return digits + std::string(width - 3, '0');
}

std::string formatField(char field, int width, const CivilTime& t) {
    switch (field) {
        case 'y':
            // Adding 100 keeps the remainder of a negative year positive, so year -1 prints as 99.
            return width == 2 ? padded((t.year % 100 + 100) % 100, 2) : padded(t.year, width);
        case 'M':
            return padded(t.month, width);
        case 'd':
            return padded(t.day, width);
        case 'H':
            return padded(t.hour, width);
        case 'h':
            return padded(t.hour % 12 == 0 ? 12 : t.hour % 12, width);
        case 'm':
            return padded(t.minute, width);
        case 's':
            return padded(t.second, width);
        case 'S':
            return fraction(t.millisecond, width);
        default:
            return {};
    }
}

// Reads digits at the front of text: exactly `exact` of them when set, else one to nine.
std::optional<std::pair<long long, int>> readDigits(std::string_view& text, int exact) {
    // Without an exact width, nine digits at most (999999999) still fit an int when storeField
    // narrows the value.
    const int limit = exact > 0 ? exact : 9;
    int used = 0;
    long long value = 0;
    while (used < limit && used < static_cast<int>(text.size()) && isDigit(text[used])) {
        value = value * 10 + (text[used] - '0');
        ++used;
    }
    if (used == 0 || (exact > 0 && used != exact)) return std::nullopt;
    text.remove_prefix(used);
    return std::make_pair(value, used);
}

// Apart from the 12-hour field, values are stored without a range check; dateFromString asks
// CivilTime::isValid once all fields are in.
bool storeField(char field, int width, long long value, int digits, CivilTime& t) {
    switch (field) {
        case 'y':
            // A century is added only when yy meets exactly two digits: "68" becomes 2068 and "69"
            // becomes 1969, but "1999" stays 1999.
            if (width == 2 && digits == 2) value += value <= 68 ? 2000 : 1900;
            t.year = static_cast<int>(value);
            return true;
        case 'M':
            t.month = static_cast<int>(value);
            return true;
        case 'd':
            t.day = static_cast<int>(value);
            return true;
        case 'H':
            t.hour = static_cast<int>(value);
            return true;
        case 'h':
            t.hour = static_cast<int>(value == 12 ? 0 : value);
            return value <= 23;
        case 'm':
            t.minute = static_cast<int>(value);
            return true;
        case 's':
            t.second = static_cast<int>(value);
            return true;
        // The digit count sets the scale to milliseconds: "5" becomes 500, and "123456" is cut to
        // 123.
        case 'S':
            while (digits < 3) value *= 10, ++digits;
            while (digits > 3) value /= 10, --digits;
            t.millisecond = static_cast<int>(value);
            return true;
        default:
            return false;
    }
}

}  // namespace

DateFormatter::DateFormatter(std::string format) {
    setDateFormat(std::move(format));
}

void DateFormatter::setDateFormat(std::string format) {
    format_ = std::move(format);
    tokens_ = tokenize(format_);
}

std::vector<DateFormatter::Token> DateFormatter::tokenize(const std::string& format) {
    std::vector<Token> tokens;
    auto addLiteral = [&](std::string_view text) {
        if (text.empty()) return;
        // Neighbouring literals join into one token, so two field tokens in a row mean that no
        // text lies between them, which dateFromString relies on.
        if (tokens.empty() || tokens.back().field != 0) tokens.push_back({});
        tokens.back().literal += text;
    };
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        if (c == '\'') {
            if (i + 1 < format.size() && format[i + 1] == '\'') {
                addLiteral("'");
                i += 2;
                continue;
            }
            std::size_t end = i + 1;
            std::string quoted;
            // A doubled quote inside a quoted stretch stands for one quote and does not end it:
            // 'o''clock' gives o'clock. Without a closing quote, the rest of the pattern is
            // literal.
            while (end < format.size()) {
                if (format[end] == '\'' && end + 1 < format.size() && format[end + 1] == '\'') {
                    quoted += '\'';
                    end += 2;
                } else if (format[end] == '\'') {
                    break;
                } else {
                    quoted += format[end++];
                }
            }
            addLiteral(quoted);
            i = end + 1;
            continue;
        }
        std::size_t run = i;
        while (run < format.size() && format[run] == c) ++run;
        if (isField(c)) {
            tokens.push_back({c, static_cast<int>(run - i), {}});
        } else if (isLetter(c)) {
            addLiteral(std::string_view(format).substr(i, run - i));
        } else {
            // Goes one byte at a time; the bytes of a multi-byte UTF-8 character are joined again
            // by addLiteral.
            addLiteral(std::string_view(format).substr(i, 1));
            run = i + 1;
        }
        i = run;
    }
    return tokens;
}

std::string DateFormatter::stringFromDate(double secondsSince1970) const {
    if (!std::isfinite(secondsSince1970)) return {};
    const CivilTime t = timeZone().civilTime(secondsSince1970);
    std::string out;
    for (const auto& token : tokens_) {
        out += token.field ? formatField(token.field, token.width, t) : token.literal;
    }
    return out;
}

std::optional<double> DateFormatter::dateFromString(std::string_view text) const {
    CivilTime t;
    for (std::size_t i = 0; i < tokens_.size(); ++i) {
        const Token& token = tokens_[i];
        if (!token.field) {
            if (!text.starts_with(token.literal)) return std::nullopt;
            text.remove_prefix(token.literal.size());
            continue;
        }
        // A field touching another on either side is read at its exact width, or it would swallow
        // its neighbour's digits: under yyyyMMdd, "20240305" splits into 2024, 03 and 05. A field
        // standing alone takes one to nine digits whatever its width, so yyyy-MM also accepts
        // "2024-3".
        const bool abutting = (i + 1 < tokens_.size() && tokens_[i + 1].field != 0) ||
                              (i > 0 && tokens_[i - 1].field != 0);
        auto read = readDigits(text, abutting ? token.width : 0);
        if (!read || !storeField(token.field, token.width, read->first, read->second, t)) {
            return std::nullopt;
        }
    }
    if (!text.empty() || !t.isValid()) return std::nullopt;
    return timeZone().moment(t);
}

}  // namespace platform
