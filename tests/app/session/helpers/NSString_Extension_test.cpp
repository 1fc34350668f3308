/*
 * Decides whether a text counts as blank: absent, empty or made only of white space, including
 * Unicode spaces of several bytes. Broken UTF-8 and a zero byte count as content. The same answer
 * is expected for a plain string, an optional and a JSON value.
 */
#include "app/session/helpers/NSString_Extension.h"

#include <gtest/gtest.h>

TEST(NSStringExtensionTest, BlankTexts) {
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {" \t\r\n\v\f", true},
        {"\xe3\x80\x80\xc2\xa0\xe2\x80\xa8", true},  // ideographic space, no-break space, U+2028
        {" a ", false},
        {"\xe2\x80\x8b", false},  // zero-width space is not white space
        {"\xc0\xa0", false},      // an overlong blank is no text
        {"\xff", false},
        {std::string("\0", 1), false},
        {"中", false},
    };
    for (const auto& [text, blank] : cases) {
        EXPECT_EQ(NSString_Extension::isBlankString(text), blank) << text;
        EXPECT_EQ(NSString_Extension::isBlankString(std::optional<std::string>(text)), blank);
        // nlohmann::json checks UTF-8 when it dumps, not when it stores a string, so the rows with
        // broken bytes can be wrapped too.
        EXPECT_EQ(NSString_Extension::isBlankString(nlohmann::json(text)), blank);
    }
}

TEST(NSStringExtensionTest, NothingAndNullAreBlankOtherValuesAreNot) {
    EXPECT_TRUE(NSString_Extension::isBlankString(std::nullopt));
    EXPECT_TRUE(NSString_Extension::isBlankString(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(NSString_Extension::isBlankString(nlohmann::json()));
    EXPECT_TRUE(NSString_Extension::isBlankString("  "));
    // Zero and empty containers are still values; among JSON values only null and blank strings
    // count as blank.
    EXPECT_FALSE(NSString_Extension::isBlankString(nlohmann::json(0)));
    EXPECT_FALSE(NSString_Extension::isBlankString(nlohmann::json::array()));
    EXPECT_FALSE(NSString_Extension::isBlankString(nlohmann::json::object()));
}
