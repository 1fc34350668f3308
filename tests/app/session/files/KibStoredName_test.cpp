/*
 * Joins a resource id and a file name into one path component and reads the file name back for
 * display. A table of awkward pairs runs through one parameterised test, which checks each result
 * for safety, length and a clean split at its first separator. Rows with a known result are also
 * compared exactly, and two separate tests cover shortening and display.
 */
#include "app/session/files/KibStoredName.h"

#include <gtest/gtest.h>

#include "platform/foundation/SafePath.h"

namespace {

struct NameCase {
    const char* label;
    std::string resourceId;
    std::string fileName;
    std::string stored;  // empty: only the safety checks
};

const std::string kLong(300, 'n');

class KibStoredNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(KibStoredNameTest, IsOneSafeComponentThatListsAsItsFileName) {
    const auto& c = GetParam();
    const std::string stored = KibStoredName::document(c.resourceId, c.fileName);
    EXPECT_TRUE(platform::SafePath::isSafeComponent(stored)) << stored;
    EXPECT_LE(stored.size(), KibStoredName::kMaxBytes);
    // An id of "../.." would start with a dot; its row expects "_.._.._", with an underscore put
    // in front.
    EXPECT_NE(stored.front(), '.');
    if (!c.stored.empty()) EXPECT_EQ(stored, c.stored);
    // find() stops at the first separator, so the id must not hold one: "a_|_|_b" has its bars
    // turned into underscores. In the name a separator may stay, as "7_|_|_x_|_|_y" splits into 1
    // + 5 + 7 bytes.
    EXPECT_EQ(stored.find(KibStoredName::kSeparator) + KibStoredName::kSeparator.size() +
                  KibStoredName::displayName(stored).size(),
              stored.size());
}

// The label becomes part of the test's name, so labels must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, KibStoredNameTest,
    ::testing::Values(
        NameCase{"plain", "42", "plan.pdf", "42_|_|_plan.pdf"},
        NameCase{"climbing", "42", "../../x", "42_|_|__.._.._x"},
        NameCase{"nested", "42", "a/b", "42_|_|_a_b"},
        NameCase{"backslash", "42", "a\\b", "42_|_|_a_b"},
        NameCase{"control", "42", std::string("a\0b\n", 4), "42_|_|_a_b_"},
        NameCase{"dotdot", "42", "..", "42_|_|__.."}, NameCase{"emptyName", "42", "", "42_|_|__"},
        NameCase{"emptyId", "", "plan.pdf", "_|_|_plan.pdf"},
        NameCase{"climbingId", "../..", "plan.pdf", "_.._.._|_|_plan.pdf"},
        NameCase{"separatorInId", "a_|_|_b", "c.pdf", "a_____b_|_|_c.pdf"},
        NameCase{"separatorInName", "7", "x_|_|_y", "7_|_|_x_|_|_y"},
        NameCase{"longName", "42", kLong + ".pdf", ""}, NameCase{"longId", kLong, "plan.pdf", ""},
        NameCase{"longUtf8", "42",
                 std::string(100, 'x') +
                     "课程资料课程资料课程资料课程资料课程资料课程资料课程资料课程资料",
                 ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(KibStoredNameShortening, KeepsTheExtensionAndWholeCharacters) {
    const std::string stored = KibStoredName::document("42", kLong + ".pdf");
    EXPECT_EQ(stored.size(), KibStoredName::kMaxBytes);
    EXPECT_EQ(stored.substr(stored.size() - 4), ".pdf");

    const std::string chinese = KibStoredName::component("课程资料", 10);
    EXPECT_EQ(chinese, "课程资");  // 9 bytes: the fourth character would not fit whole
}

TEST(KibStoredNameDisplay, ANameWithoutSeparatorShowsWhole) {
    EXPECT_EQ(KibStoredName::displayName("plan.pdf"), "plan.pdf");
    EXPECT_EQ(KibStoredName::displayName("42_|_|_plan.pdf"), "plan.pdf");
    // document() does not produce this form itself: an empty file name is stored as "_", so
    // something is left to show.
    EXPECT_EQ(KibStoredName::displayName("42_|_|_"), "");
}

}  // namespace
