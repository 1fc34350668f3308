/*
 * Checks percent escaping, decoding and query building in URLEscaping with table-driven cases. A
 * PercentEscapeSet decides byte by byte what is kept, and escape() writes the other bytes as % and
 * two hex digits. Decoding goes the other way but refuses broken escapes and results that are not
 * UTF-8. The sets tested here all escape the percent sign, which is what lets escaped text decode
 * back to the original.
 */
#include "platform/foundation/URLEscaping.h"

#include <gtest/gtest.h>

using platform::PercentEscapeSet;
using platform::URLEscaping;

namespace {

// The 29 characters the account module escapes, everything else (non-ASCII too) kept.
const PercentEscapeSet kAccountReserved =
    PercentEscapeSet::escapingOnly("!*'();:@&=+$,/?%#[] `^{}\"|\\<>");

// One row of the escaping table. The set is part of the row, so one loop can test them all, and
// name identifies the row in a failure.
struct EscapeCase {
    const char* name;
    PercentEscapeSet set;
    std::string input;
    std::string expected;
};

}  // namespace

TEST(URLEscapingTest, EscapesWithEachNamedSet) {
    const PercentEscapeSet value = PercentEscapeSet::queryValue();
    const PercentEscapeSet query = PercentEscapeSet::queryAllowed();
    const PercentEscapeSet legacy = PercentEscapeSet::legacyURL();
    const PercentEscapeSet token = PercentEscapeSet::legacyReservedEscaped();
    // Escaping works on UTF-8 bytes, so one CJK character becomes three escapes and an emoji four.
    // Text that is already escaped is escaped again: "x%41" becomes "x%2541". escaping(":/") gives
    // a set that also escapes those two characters, while ? and = stay as they are.
    const EscapeCase cases[] = {
        {"value blank", value, "a b", "a%20b"},
        {"value plus amp eq pct", value, "a+b&c=d%", "a%2Bb%26c%3Dd%25"},
        {"value CJK", value, "中文", "%E4%B8%AD%E6%96%87"},
        {"value emoji", value, "\xF0\x9F\x98\x80", "%F0%9F%98%80"},
        {"value unreserved kept", value, "-._~AZaz09", "-._~AZaz09"},
        {"value delimiters", value, "/:?#@'()*!", "%2F%3A%3F%23%40%27%28%29%2A%21"},
        {"value empty", value, "", ""},
        {"query keeps sub-delims", query, "a b/c?d=e&f+g", "a%20b/c?d=e&f+g"},
        {"query escapes existing escape", query, "x%41", "x%2541"},
        {"query fragment and brackets", query, "#[]", "%23%5B%5D"},
        {"query unsafe", query, "{}|\\^`\"<>", "%7B%7D%7C%5C%5E%60%22%3C%3E"},
        {"query CJK", query, "中", "%E4%B8%AD"},
        {"query control", query, "a\nb\x7f", "a%0Ab%7F"},
        {"legacy address", legacy, "http://h/p?a=1&b=中 x#f", "http://h/p?a=1&b=%E4%B8%AD%20x%23f"},
        {"legacy with : and /", legacy.escaping(":/"), "https://sso.example/cas/login?x=1",
         "https%3A%2F%2Fsso.example%2Fcas%2Flogin?x=1"},
        {"token base64", token, "ab+/cd==", "ab%2B%2Fcd%3D%3D"},
        {"token extras", token, "!*'\"();:@&=+$,/?%#[] ",
         "%21%2A%27%22%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20"},
        {"account reserved", kAccountReserved, "a b&c=d", "a%20b%26c%3Dd"},
        {"account keeps CJK and controls", kAccountReserved, "中\n~", "中\n~"},
        {"account escapes its extras", kAccountReserved, "`^{}|\\<>\"",
         "%60%5E%7B%7D%7C%5C%3C%3E%22"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLEscaping::escape(c.input, c.set), c.expected) << c.name;
    }
}

TEST(URLEscapingTest, NamedSetsAgreeWhereTheirRulesCoincide) {
    // Sets compare by which bytes they keep, so two names with equal rules are equal. A change to
    // one of a pair fails here.
    EXPECT_EQ(PercentEscapeSet::legacyURL(), PercentEscapeSet::queryAllowed());
    EXPECT_EQ(PercentEscapeSet::legacyReservedEscaped(), PercentEscapeSet::queryValue());
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // never end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        EXPECT_FALSE(PercentEscapeSet::queryAllowed().keeps(static_cast<unsigned char>(byte)));
        EXPECT_TRUE(kAccountReserved.keeps(static_cast<unsigned char>(byte)));
    }
}

TEST(URLEscapingTest, DecodesOrRefuses) {
    struct Case {
        std::string input;
        std::optional<std::string> expected;
    };
    // Decoding makes a single pass, so "%2541" gives "%41" and not "A". A plus sign stays a plus.
    // Both characters after % must be hex digits, which rules out "%-1". UTF-8 is checked on the
    // decoded bytes, so in "%E4%B8%2541" the third byte becomes a percent sign and the character
    // is incomplete.
    const Case cases[] = {
        {"a%20b", "a b"},
        {"%E4%B8%AD%e6%96%87", "中文"},
        {"%F0%9F%98%80!", "\xF0\x9F\x98\x80!"},
        {"a+b", "a+b"},
        {"%2B%26%3D", "+&="},
        {"%25", "%"},
        {"%2541", "%41"},
        {"", ""},
        {"中 raw", "中 raw"},
        {"%00", std::string("\0", 1)},
        {"%", std::nullopt},
        {"%4", std::nullopt},
        {"ab%", std::nullopt},
        {"%zz", std::nullopt},
        {"%G0", std::nullopt},
        {"%-1", std::nullopt},
        {"%E4%B8", std::nullopt},        // cut multi-byte character
        {"%E4%B8%2541", std::nullopt},   // continuation byte replaced
        {"%FF", std::nullopt},           // never a UTF-8 byte
        {"%80", std::nullopt},           // lone continuation
        {"%C0%80", std::nullopt},        // overlong NUL
        {"%E0%80%AF", std::nullopt},     // overlong slash
        {"%ED%A0%80", std::nullopt},     // surrogate
        {"%F4%90%80%80", std::nullopt},  // past U+10FFFF
        {"\xFF", std::nullopt},          // invalid without any escape
    };
    for (const auto& c : cases) {
        EXPECT_EQ(URLEscaping::decode(c.input), c.expected) << c.input;
    }
}

TEST(URLEscapingTest, FormDecodingTurnsPlusIntoBlankBeforeEscapes) {
    // The plus becomes a blank first and %2B is decoded afterwards, giving "a b+c". In the other
    // order the escaped plus would turn into a blank as well.
    EXPECT_EQ(URLEscaping::decodeForm("a+b%2Bc"), "a b+c");
    EXPECT_EQ(URLEscaping::decodeForm("+%20+"), "   ");
    EXPECT_EQ(URLEscaping::decodeForm("%E4%B8%AD+x"), "中 x");
    // A broken escape refuses the whole text here too.
    EXPECT_EQ(URLEscaping::decodeForm("%zz+"), std::nullopt);
}

TEST(URLEscapingTest, EveryNamedSetRoundTrips) {
    // The last text is built with its length, so that it keeps its leading NUL.
    const std::string texts[] = {"plain", "a b+c&d=e%f", "中文 ✓ \xF0\x9F\x98\x80",
                                 "!*'\"();:@&=+$,/?%#[]{}|\\^`<>~", std::string("\0\x01\x7f", 3)};
    const PercentEscapeSet sets[] = {
        PercentEscapeSet::queryValue(), PercentEscapeSet::queryAllowed(),
        PercentEscapeSet::legacyURL(), PercentEscapeSet::legacyReservedEscaped(), kAccountReserved};
    for (const auto& text : texts) {
        for (const auto& set : sets) {
            // The account set leaves control bytes and CJK unescaped, so this also checks that
            // decoding passes raw bytes through.
            EXPECT_EQ(URLEscaping::decode(URLEscaping::escape(text, set)), text) << text;
        }
    }
}

TEST(URLEscapingTest, BuildsQueryStringsInTheGivenOrder) {
    // Names and values are both escaped, so a & or = inside them cannot be taken for a separator.
    EXPECT_EQ(URLEscaping::queryString({{"clientId", "123"},
                                        {"refreshToken", "a+b/c="},
                                        {"grantType", "refresh_token"},
                                        {"format", "json"}}),
              "clientId=123&refreshToken=a%2Bb%2Fc%3D&grantType=refresh_token&format=json");
    EXPECT_EQ(URLEscaping::queryString({{"名 字", "值&x=1"}, {"a", ""}}),
              "%E5%90%8D%20%E5%AD%97=%E5%80%BC%26x%3D1&a=");
    // The pairs are neither sorted nor merged: z appears twice and keeps both places. An empty
    // value still writes its equals sign, as "a=" above shows.
    EXPECT_EQ(URLEscaping::queryString({{"z", "1"}, {"a", "2"}, {"z", "3"}}), "z=1&a=2&z=3");
    EXPECT_EQ(URLEscaping::queryString({}), "");
}

TEST(URLEscapingTest, ValidatesUTF8) {
    EXPECT_TRUE(URLEscaping::isValidUTF8("aé中\xF0\x9F\x98\x80"));
    EXPECT_TRUE(URLEscaping::isValidUTF8("\xF4\x8F\xBF\xBF"));  // U+10FFFF
    // An emoji with its last byte cut off.
    EXPECT_FALSE(URLEscaping::isValidUTF8("\xF0\x9F\x98"));
    // An overlong form: these two bytes would encode 0x7F, which fits in one.
    EXPECT_FALSE(URLEscaping::isValidUTF8("\xC1\xBF"));
    // A lead byte of F5 would go beyond U+10FFFF, the last code point, whatever follows it.
    EXPECT_FALSE(URLEscaping::isValidUTF8("\xF5\x80\x80\x80"));
}
