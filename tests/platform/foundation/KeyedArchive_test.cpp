/*
 * Tests an archive that stores named JSON values together with a class name and a version, and
 * turns into text and back. Values go in by key and come out by the same key after the text has
 * been read again. Reading is strict about the required members, and a failed read gives an empty
 * result.
 */
#include "platform/foundation/KeyedArchive.h"

#include <gtest/gtest.h>

using nlohmann::json;
using platform::KeyedArchive;

namespace {

TEST(KeyedArchiveTest, RoundTripsFieldsInTheVersionedForm) {
    KeyedArchive archive("KibUser");
    archive.encodeObject("u1", "userId");
    archive.encodeObject(json::parse(R"([1,{"a":null}])"), "list");
    archive.encodeObject(nullptr, "absent");
    // Both sides are parsed, so spacing and member order in the text do not matter.
    EXPECT_EQ(
        json::parse(archive.text()),
        json::parse(R"({"v":1,"class":"KibUser","fields":{"userId":"u1","list":[1,{"a":null}]}})"));
    auto back = KeyedArchive::fromText(archive.text());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->className(), "KibUser");
    EXPECT_EQ(back->decodeObjectForKey("userId"), "u1");
    EXPECT_TRUE(back->containsValueForKey("list"));
    EXPECT_FALSE(back->containsValueForKey("absent"));
    // A missing key decodes to null, and since null is never stored, the two cases cannot be
    // confused.
    EXPECT_TRUE(back->decodeObjectForKey("absent").is_null());
}

TEST(KeyedArchiveTest, EncodingNullRemovesAKey) {
    KeyedArchive archive("X");
    archive.encodeObject(5, "n");
    archive.encodeObject(nullptr, "n");
    EXPECT_FALSE(archive.containsValueForKey("n"));
}

TEST(KeyedArchiveTest, AnythingButAnArchiveReadsAsNone) {
    // The version has to be an integer: 1.0 is refused although it equals 1, and so is 0. The last
    // sample lacks its closing brace.
    for (const char* text :
         {"", "{}", "[]", "\"text\"", R"({"v":1,"class":"X"})", R"({"v":1,"fields":{}})",
          R"({"v":0,"class":"X","fields":{}})", R"({"v":1.0,"class":"X","fields":{}})",
          R"({"v":1,"class":null,"fields":{}})", R"({"v":1,"class":"X","fields":"f"})",
          R"({"v":1,"class":"X","fields":{})"}) {
        EXPECT_FALSE(KeyedArchive::fromText(text)) << text;
    }
    // Unknown extra members are tolerated.
    EXPECT_TRUE(KeyedArchive::fromText(R"({"v":1,"class":"X","fields":{},"extra":1})"));
}

TEST(KeyedArchiveTest, AnArchiveNestsInsideAnotherAsItsValue) {
    KeyedArchive inner("Inner");
    inner.encodeObject("值", "name");
    KeyedArchive outer("Outer");
    // The inner archive goes in as a JSON value, not as text, so it is read back with fromValue.
    outer.encodeObject(inner.value(), "inner");
    auto read = KeyedArchive::fromText(outer.text());
    ASSERT_TRUE(read);
    auto nested = KeyedArchive::fromValue(read->decodeObjectForKey("inner"));
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->className(), "Inner");
    EXPECT_EQ(nested->decodeObjectForKey("name"), "值");
    EXPECT_FALSE(KeyedArchive::fromValue(nlohmann::json::array()));
    EXPECT_FALSE(KeyedArchive::fromValue(nullptr));
}

}  // namespace
