/*
 * Checks how people are split into sections by the initial of their name and how a search key
 * finds them. sortData() gives two parallel lists: the heading at index i in sectionArray belongs
 * to the people at index i in dataArray. The search takes such groups in turn and keeps a name
 * when the key's initials begin the name's initials; isString() is tested separately as that
 * prefix rule.
 */
#include "app/framework/base/PinyinGrouping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/model/KibUser.h"

namespace {

PinyinGrouping::Record person(const std::string& name) {
    return makeModel<KibUser>(nlohmann::json{{"name", name}, {"userId", name}});
}

std::vector<std::string> namesOf(const PinyinGrouping::Records& records) {
    std::vector<std::string> names;
    for (const auto& record : records)
        names.push_back(record->valueForKey("name").get<std::string>());
    return names;
}

TEST(PinyinGrouping, SectionsAscendWithInputOrderInsideEach) {
    const PinyinGrouping::Records people = {person("王五"), person("李四"), person("Alice"),
                                            person("刘备")};
    // Both types must give the same sections here: 王五 goes under W, while 李四 and 刘备 share L in the
    // order they came in.
    for (long type : {1L, 2L}) {
        const auto sections = TemplateViewController::sortData(people, type);
        EXPECT_EQ(sections.sectionArray, (std::vector<std::string>{"A", "L", "W"}));
        ASSERT_EQ(sections.dataArray.size(), 3u);
        EXPECT_EQ(namesOf(sections.dataArray[0]), std::vector<std::string>{"Alice"});
        EXPECT_EQ(namesOf(sections.dataArray[1]), (std::vector<std::string>{"李四", "刘备"}));
        EXPECT_EQ(namesOf(sections.dataArray[2]), std::vector<std::string>{"王五"});
    }
}

TEST(PinyinGrouping, NamesWithoutALetterGoUnderTheOtherInitial) {
    const PinyinGrouping::Records people = {person("bob"), person(""), person("éva"), person("😀笑"),
                                            person("7号")};
    const auto sections = TemplateViewController::sortData(people, 2);
    EXPECT_EQ(sections.sectionArray, (std::vector<std::string>{"#", "7", "B"}));
    EXPECT_EQ(namesOf(sections.dataArray[0]), (std::vector<std::string>{"", "éva", "😀笑"}));
    // The size counts bytes, so a heading made of a whole Chinese character, three bytes in UTF-8,
    // would fail.
    for (const auto& initial : sections.sectionArray) EXPECT_EQ(initial.size(), 1u);
    // Type 7 puts even bob under "#", though type 2 gives him a B.
    EXPECT_EQ(TemplateViewController::sortData(people, 7).sectionArray,
              std::vector<std::string>{"#"});
    EXPECT_TRUE(TemplateViewController::sortData({}, 1).sectionArray.empty());
}

TEST(PinyinGrouping, SearchMatchesTheKeysInitialsInLettersOrCharacters) {
    const std::vector<PinyinGrouping::Records> groups = {
        {person("李四")}, {person("张三"), person("zhang"), person("周树人")}};
    struct Case {
        const char* key;
        std::vector<std::string> found;
    } cases[] = {
        {"zs", {"张三", "周树人"}},
        {"ZS", {"张三", "周树人"}},
        {"张珊", {"张三", "周树人"}},
        {"张", {"张三", "zhang", "周树人"}},
        {"zsr", {"周树人"}},
        {"", {"李四", "张三", "zhang", "周树人"}},
        {"x", {}},
    };
    // For "zs", 张三 (ZS) and 周树人 (ZSR) match, while "zhang" counts as the one initial Z and is
    // shorter than the key.
    for (const auto& c : cases) {
        EXPECT_EQ(namesOf(TemplateViewController::searchUserWithKey(c.key, groups)), c.found)
            << c.key;
    }
}

// The first text must be the start of the second, with case counted: "Z" fits "ZS", but "ZS" does
// not fit "Z".
TEST(PinyinGrouping, IsStringIsAPrefixTest) {
    struct Case {
        const char* text;
        const char* other;
        bool matches;
    } cases[] = {
        {"", "", true},       {"", "ZS", true},      {"ZS", "Z", false},  {"Z", "ZS", true},
        {"ZS", "ZS", true},   {"ZS", "ZSR", true},   {"zs", "ZS", false}, {"ZS", "SZ", false},
        {"张", "张三", true}, {"张三", "张", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TemplateViewController::isString(c.text, c.other), c.matches)
            << c.text << " / " << c.other;
    }
}

}  // namespace
