// The nations lists the app carries: the XML list the card editor reads (parsed once, faults
// keeping what came before) and the property list the personal information page reads.
#include "app/people/nations/NationXMLParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace {

using nlohmann::json;

// One parser input with both lists it must give; the arrays are compared whole, so order, count
// and empty texts matter. An empty list has to be written json::array(), because empty braces
// would make a JSON null, which is not equal to an empty array.
struct Fixture {
    const char* what;
    const char* xml;
    json ids;
    json names;
};

class NationXMLParserTest : public ::testing::Test {
  protected:
    // The shared parser keeps its result once read, so without this reset a later test would see
    // the lists of an earlier one.
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

TEST_F(NationXMLParserTest, FixturesGiveTheListsThePartsOfTheDocumentHold) {
    // In the first case the text " 02" with a line break after it comes out as "02", so white
    // space around an item is trimmed, while an item with no text stays in the list as "".
    const Fixture cases[] = {
        {"two lists",
         R"(<r><a name="setting_nation_list_id"><item>01</item><item> 02
</item></a><b name="setting_nation_list"><item>汉族</item><item></item></b></r>)",
         {"01", "02"},
         {"汉族", ""}},
        {"an item before any list is dropped",
         R"(<r><item>x</item><l name="setting_nation_list"><item>回族</item></l></r>)",
         json::array(),
         {"回族"}},
        {"a nested element ends the item at its own end tag",
         R"(<r><l name="setting_nation_list"><item>苗<i>族</i>后</item><item>壮族</item></l></r>)",
         json::array(),
         {"苗族", "壮族"}},
        {"a list of another name drops its items",
         R"(<r><l name="setting_nation_list_id"><item>1</item></l><l name="other"><item>2</item></l></r>)",
         {"1", "2"},
         json::array()},
        {"a broken tail keeps what came before",
         R"(<r><l name="setting_nation_list"><item>汉族</item><item>蒙古族</item><item>回</r>)",
         json::array(),
         {"汉族", "蒙古族"}},
        {"no document at all", "", json::array(), json::array()},
        {"not XML", "{\"setting_nation_list\": [1]}", json::array(), json::array()},
    };
    for (const auto& fixture : cases) {
        NationXMLParser parser{std::string(fixture.xml)};
        const auto result = parser.getOutputDic();
        ASSERT_TRUE(result);
        // Both keys are present even for empty or unreadable input, so a caller can use at() on
        // either without a check.
        EXPECT_EQ(result->size(), 2u) << fixture.what;
        EXPECT_EQ(result->at(NationXMLParser::kIdsKey), fixture.ids) << fixture.what;
        EXPECT_EQ(result->at(NationXMLParser::kNamesKey), fixture.names) << fixture.what;
    }
}

TEST_F(NationXMLParserTest, TheCarriedListIsReadOnceAndTheSameResultHandedBackAgain) {
    auto box = platform::Sandbox::makeTemporary();
    // The test works on a copy in a temporary root because it overwrites the file further down.
    const auto root = box->root() / "res";
    std::filesystem::create_directories(root);
    std::filesystem::copy_file(platform::ProgramTree::path("/resources/nations.xml"),
                               root / "nations.xml");
    platform::Bundle::main().setResourceRoot(root);
    const auto first = NationXMLParser::shared()->getOutputDic();
    const auto& ids = first->at(NationXMLParser::kIdsKey);
    const auto& names = first->at(NationXMLParser::kNamesKey);
    // This has to stop the test on a wrong count: ids is a const reference, and indexing a const
    // JSON array past its end is undefined.
    ASSERT_EQ(ids.size(), 56u);
    EXPECT_EQ(names.size(), ids.size());
    EXPECT_EQ(names[0], "汉族");
    EXPECT_EQ(ids[0], "01");
    // The file is not read again, even when it has changed.
    std::ofstream(root / "nations.xml") << "<broken";
    // A second read would find only the broken text and give empty lists, so equality with the
    // first result shows that the kept one was used.
    EXPECT_EQ(NationXMLParser::shared()->getOutputDic(), first);
    platform::SharedInstances::resetAll();
    platform::Bundle::main().setResourceRoot(root);
    // After the reset a new shared parser reads the file again, and the broken text now gives an
    // empty list.
    EXPECT_TRUE(NationXMLParser::shared()->getOutputDic()->at(NationXMLParser::kIdsKey).empty());
}

TEST_F(NationXMLParserTest, AMissingResourceGivesTwoEmptyLists) {
    auto box = platform::Sandbox::makeTemporary();
    // The root exists but holds no nations.xml, so this covers a missing file and not a missing
    // directory.
    platform::Bundle::main().setResourceRoot(box->root());
    const auto result = NationXMLParser::shared()->getOutputDic();
    EXPECT_EQ(*result, (json{{NationXMLParser::kIdsKey, json::array()},
                             {NationXMLParser::kNamesKey, json::array()}}));
}

TEST_F(NationXMLParserTest, ThePropertyListOfChoicesHoldsACodeAndANameForEachNation) {
    const auto choices = platform::PropertyList::arrayWithFile(
        platform::ProgramTree::path("/resources/KibNations.plist"));
    ASSERT_EQ(choices.size(), 56u);
    EXPECT_EQ(choices[0], (json{{"code", "01"}, {"name", "汉族"}}));
    for (const auto& choice : choices) {
        // at() throws when a key is missing, which also fails the test, so an entry lacking either
        // key cannot pass unnoticed.
        EXPECT_TRUE(choice.at("code").is_string() && choice.at("name").is_string()) << choice;
    }
    // A truncated or missing file reads as no choices.
    auto box = platform::Sandbox::makeTemporary();
    const auto broken = box->root() / "KibNations.plist";
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the next line reads it.
    std::ofstream(broken) << "<?xml version=\"1.0\"?><plist><array><dict><key>name";
    EXPECT_EQ(platform::PropertyList::arrayWithFile(broken), json::array());
    EXPECT_EQ(platform::PropertyList::arrayWithFile(box->root() / "none.plist"), json::array());
}

}  // namespace
