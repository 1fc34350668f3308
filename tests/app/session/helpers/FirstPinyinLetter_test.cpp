/*
 * Looks up the pinyin initial of a Chinese character given as one UTF-16 unit. Units from 0x4E00
 * to 0x9FA5 get a lower-case letter from a table, and units outside the table give their own low
 * byte as a signed char. The tests sample both kinds and then walk the whole table.
 */
#include "app/session/helpers/FirstPinyinLetter.h"

#include <gtest/gtest.h>

#include <map>

TEST(FirstPinyinLetterTest, KnownCharactersGiveTheirLetter) {
    const std::pair<char16_t, char> rows[] = {
        {u'一', 'y'}, {u'丁', 'd'}, {u'七', 'q'}, {u'万', 'w'}, {u'三', 's'}, {u'不', 'b'},
        {u'中', 'z'}, {u'了', 'l'}, {u'人', 'r'}, {u'你', 'n'}, {u'和', 'h'}, {u'大', 'd'},
        {u'小', 'x'}, {u'工', 'g'}, {u'我', 'w'}, {u'是', 's'}, {u'的', 'd'},
    };
    for (const auto& [unit, letter] : rows) {
        EXPECT_EQ(firstPinyinLetter(unit), letter) << std::hex << static_cast<int>(unit);
    }
}

TEST(FirstPinyinLetterTest, OtherUnitsGiveTheirLowByteAsSignedChar) {
    // 0x9FA7 ends in 0xA7, which is 167 - 256 = -89 as a signed char. 0x9FA6 gives 0 instead of
    // -90 because it still falls in the table, at index 20902, the closing zero.
    const std::pair<char16_t, int> rows[] = {
        {u'A', 'A'}, {u'z', 'z'},    {u'7', '7'},    {0x9FA6, 0}, {0x4DFF, -1},  {0x9FA7, -89},
        {0x3000, 0}, {0xFF21, 0x21}, {0xD83D, 0x3D}, {0x0000, 0}, {0x00E9, -23}, {0xFFFF, -1},
    };
    for (const auto& [unit, value] : rows) {
        EXPECT_EQ(firstPinyinLetter(unit), value) << std::hex << static_cast<int>(unit);
    }
}

TEST(FirstPinyinLetterTest, TableHoldsOneLowerCaseLetterPerCharacterAndNoIUV) {
    EXPECT_EQ(sizeof(kFirstPinyinLetters), 20903u);
    EXPECT_EQ(kFirstPinyinLetters[kPinyinTableSize - 1], 0);
    std::map<char, int> counts;
    // The loop stops before 0x9FA6, whose entry is that zero and not a letter.
    for (char16_t unit = 0x4E00; unit < 0x9FA6; ++unit) {
        const signed char letter = firstPinyinLetter(unit);
        ASSERT_TRUE(letter >= 'a' && letter <= 'z') << std::hex << static_cast<int>(unit);
        ASSERT_TRUE(letter != 'i' && letter != 'u' && letter != 'v')
            << std::hex << static_cast<int>(unit);
        ++counts[letter];
    }
    // Every other letter is in use, y being the most frequent and o the rarest.
    EXPECT_EQ(counts.size(), 23u);
    for (const auto& [letter, count] : counts) {
        EXPECT_LE(count, counts['y']) << letter;
        EXPECT_GE(count, counts['o']) << letter;
    }
}
