/*
 * Reads a date by cutting the text into tokens and giving each one to the first field still open
 * whose shape it fits: time, then day, month and year. The fields found are range-checked and
 * turned into UTC seconds.
 */
#include "platform/net/CookieDate.h"

#include <array>
#include <cctype>
#include <ctime>
#include <string>
#include <vector>

namespace platform::net {

namespace {

// The colon, 0x3A, is left out so that 08:49:37 stays one token; the hyphen is a delimiter, so
// 06-Nov-94 falls into three.
bool isDelimiter(unsigned char c) {
    return c == 0x09 || (c >= 0x20 && c <= 0x2F) || (c >= 0x3B && c <= 0x40) ||
           (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isDelimiter(static_cast<unsigned char>(text[i]))) ++i;
        std::size_t start = i;
        while (i < text.size() && !isDelimiter(static_cast<unsigned char>(text[i]))) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// Reads 1 to maxDigits leading digits; the rest of the token may be anything but a digit.
std::optional<int> leadingNumber(std::string_view token, std::size_t minDigits,
                                 std::size_t maxDigits, std::size_t* used = nullptr) {
    std::size_t n = 0;
    int value = 0;
    while (n < token.size() && std::isdigit(static_cast<unsigned char>(token[n]))) {
        // One digit too many refuses the token instead of cutting it short, so 1994 is not taken
        // as day 19.
        if (++n > maxDigits) return std::nullopt;
        value = value * 10 + (token[n - 1] - '0');
    }
    if (n < minDigits) return std::nullopt;
    if (used) *used = n;
    return value;
}

bool readTime(std::string_view token, int& h, int& m, int& s) {
    std::array<int, 3> parts{};
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t used = 0;
        // Each part has one or two digits. Text may follow the seconds, but the first two numbers
        // must be followed directly by a colon.
        auto v = leadingNumber(token.substr(pos), 1, 2, &used);
        if (!v) return false;
        parts[i] = *v;
        pos += used;
        if (i < 2) {
            if (pos >= token.size() || token[pos] != ':') return false;
            ++pos;
        }
    }
    h = parts[0];
    m = parts[1];
    s = parts[2];
    return true;
}

// Only the first three letters count, in either case, so Nov and NOVEMBER both give 11.
std::optional<int> readMonth(std::string_view token) {
    static constexpr std::array<const char*, 12> names = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};
    if (token.size() < 3) return std::nullopt;
    for (int i = 0; i < 12; ++i) {
        bool same = true;
        for (int k = 0; k < 3; ++k) {
            if (std::tolower(static_cast<unsigned char>(token[k])) != names[i][k]) same = false;
        }
        if (same) return i + 1;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> parseCookieDate(std::string_view text) {
    std::optional<int> day, month, year;
    int hour = 0, minute = 0, second = 0;
    bool haveTime = false;
    // In "Sun, 06 Nov 1994 08:49:37 GMT", Sun fits nothing, 06 becomes the day, Nov the month and
    // 1994 the year. Day is tried before year, so of two short numbers the first is the day. A
    // failed attempt leaves its field empty for a later token.
    for (auto token : tokens(text)) {
        if (!haveTime && readTime(token, hour, minute, second)) {
            haveTime = true;
        } else if (!day && (day = leadingNumber(token, 1, 2))) {
        } else if (!month && (month = readMonth(token))) {
        } else if (!year) {
            year = leadingNumber(token, 2, 4);
        }
    }
    if (!day || !month || !year || !haveTime) return std::nullopt;
    int y = *year;
    // Two-digit years split at 70: 94 becomes 1994 and 21 becomes 2021.
    if (y >= 70 && y <= 99) y += 1900;
    if (y >= 0 && y <= 69) y += 2000;
    if (*day < 1 || *day > 31 || y < 1601 || hour > 23 || minute > 59 || second > 59) {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = *month - 1;
    tm.tm_mday = *day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC, where mktime would apply the local zone. It also rolls
    // impossible days over into the next month, rewriting tm: 31 February 2023 comes back as 3
    // March, which the next check notices.
    std::time_t t = timegm(&tm);
    if (tm.tm_mday != *day) return std::nullopt;  // 31 February and the like
    return static_cast<double>(t);
}

}  // namespace platform::net
