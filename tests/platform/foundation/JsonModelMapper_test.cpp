/*
 * Maps JSON onto two small models and checks both halves of the outcome, the model and the list of
 * issues. A model names its keys, their types and the members they fill in jsonProperties, and the
 * mapper reads the dictionary by that list. A value of the wrong type leaves its member as it was
 * and adds an issue with the path and the expected type. A missing required key costs the whole
 * model, and a nested model lost that way is left out of its parent while the parent survives.
 */
#include "platform/foundation/JsonModelMapper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "platform/foundation/JsonMappedModel.h"
#include "platform/foundation/JsonPropertyList.h"

using nlohmann::json;
using platform::JsonMappingIssue;
using platform::JsonModelMapper;
using platform::JsonPropertyList;
using testing::ElementsAre;

namespace {

// The model that can fail: without its id no Item comes out, which the nested and list tests rely
// on.
struct Item : platform::JsonMappedModel {
    std::optional<std::string> id;
    long long score = 0;

    // Anything but id may be missing without an issue.
    bool propertyIsOptional(const std::string& name) const override { return name != "id"; }
    const JsonPropertyList& jsonProperties() const override {
        // Built once and shared by all Items. That works because the list refers to members of the
        // type and not to one object's values.
        static const JsonPropertyList list =
            JsonPropertyList().text("id", &Item::id).integer("score", &Item::score);
        return list;
    }
};

// Has one member for each property type the list can declare here, all optional, so an issue never
// costs the Record itself when the input is a dictionary.
struct Record : platform::JsonMappedModel {
    std::optional<std::string> name;
    long long count = 0;
    // Kept as JSON, so a number, a boolean and "not set", which is null, stay apart.
    json amount;
    bool flag = false;
    json tags;
    json extra;
    std::shared_ptr<Item> first;
    std::vector<std::shared_ptr<Item>> items;
    // Left out of the list below on purpose of the test: the mapper does not know it, so it must
    // keep its initial value.
    bool startsTrue = true;

    bool propertyIsOptional(const std::string&) const override { return true; }
    const JsonPropertyList& jsonProperties() const override {
        static const JsonPropertyList list = JsonPropertyList()
                                                 .text("name", &Record::name)
                                                 .integer("count", &Record::count)
                                                 .number("amount", &Record::amount)
                                                 .boolean("flag", &Record::flag)
                                                 .array("tags", &Record::tags)
                                                 .dictionary("extra", &Record::extra)
                                                 .model("first", &Record::first)
                                                 .models("items", &Record::items);
        return list;
    }
};

TEST(JsonModelMapperTest, FillsEveryTypeByKeyAndIgnoresOtherKeys) {
    auto mapped = JsonModelMapper::map<Record>(json::parse(
        R"({"name":"n","count":3,"amount":2.5,"flag":true,"tags":["a"],"extra":{"k":1},
            "first":{"id":"i0","score":4},"items":[{"id":"i1"},{"id":"i2","score":5}],"other":1})"));
    ASSERT_TRUE(mapped.value);
    // The key "other" matches no property and is passed over without an issue.
    EXPECT_TRUE(mapped.error.empty());
    const auto& r = *mapped.value;
    EXPECT_EQ(r.name, "n");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.amount, 2.5);
    EXPECT_TRUE(r.flag);
    EXPECT_EQ(r.tags, json::parse(R"(["a"])"));
    EXPECT_EQ(r.extra, json::parse(R"({"k":1})"));
    ASSERT_TRUE(r.first);
    EXPECT_EQ(r.first->score, 4);
    ASSERT_EQ(r.items.size(), 2u);
    EXPECT_EQ(r.items[1]->id, "i2");
    EXPECT_TRUE(r.startsTrue);
}

TEST(JsonModelMapperTest, MissingAndNullKeysOfOptionalPropertiesKeepInitialValues) {
    // A null value counts as an absent key: the members keep their initial values and nothing is
    // reported.
    for (const char* text : {"{}", R"({"name":null,"count":null,"first":null,"items":null})"}) {
        auto mapped = JsonModelMapper::map<Record>(json::parse(text));
        ASSERT_TRUE(mapped.value) << text;
        EXPECT_TRUE(mapped.error.empty()) << text;
        EXPECT_FALSE(mapped.value->name) << text;
        EXPECT_EQ(mapped.value->count, 0) << text;
        EXPECT_FALSE(mapped.value->first) << text;
        EXPECT_TRUE(mapped.value->items.empty()) << text;
    }
}

TEST(JsonModelMapperTest, MismatchesAreReportedAndLeftOut) {
    auto mapped = JsonModelMapper::map<Record>(json::parse(
        R"({"name":["x"],"count":{},"amount":{"n":1},"flag":[],"tags":"a","extra":[1],
            "first":"i0","items":{"id":"x"}})"));
    ASSERT_TRUE(mapped.value);
    // ElementsAre compares the order as well. The issues follow the property list and not the JSON
    // object, whose keys this library sorts by name, which would put "amount" first.
    EXPECT_THAT(
        mapped.error,
        ElementsAre(JsonMappingIssue{"name", "text"}, JsonMappingIssue{"count", "integer"},
                    JsonMappingIssue{"amount", "number"}, JsonMappingIssue{"flag", "bool"},
                    JsonMappingIssue{"tags", "array"}, JsonMappingIssue{"extra", "dictionary"},
                    JsonMappingIssue{"first", "dictionary"}, JsonMappingIssue{"items", "array"}));
    const auto& r = *mapped.value;
    EXPECT_FALSE(r.name);
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(r.amount.is_null());
    EXPECT_FALSE(r.flag);
    EXPECT_TRUE(r.tags.is_null());
    EXPECT_FALSE(r.first);
    EXPECT_TRUE(r.items.empty());
}

TEST(JsonModelMapperTest, NestedIssuesNameTheirPlace) {
    auto mapped = JsonModelMapper::map<Record>(json::parse(
        R"({"first":{"score":{"n":1}},"items":[{"id":"a","score":[]},7,{"score":1},{"id":"b"}]})"));
    ASSERT_TRUE(mapped.value);
    // The third value, true, marks a required key that was missing, as against a value of the
    // wrong type. Mapping goes on after such a loss, so first.score is reported although first is
    // already lost. The numbers in the paths are positions in the JSON list.
    EXPECT_THAT(mapped.error, ElementsAre(JsonMappingIssue{"first.id", "text", true},
                                          JsonMappingIssue{"first.score", "integer"},
                                          JsonMappingIssue{"items[0].score", "integer"},
                                          JsonMappingIssue{"items[1]", "dictionary"},
                                          JsonMappingIssue{"items[2].id", "text", true}));
    EXPECT_FALSE(mapped.value->first);  // its required id was missing
    // Of four entries, the 7 and the one without an id are dropped. The first stays, because a bad
    // score only leaves that member at 0.
    ASSERT_EQ(mapped.value->items.size(), 2u);
    EXPECT_EQ(mapped.value->items[0]->id, "a");
    // This entry was number 3 in the JSON list, so positions in the result do not match those in
    // the issues.
    EXPECT_EQ(mapped.value->items[1]->id, "b");
}

TEST(JsonModelMapperTest, NoModelForAValueThatIsNoDictionaryOrLacksARequiredKey) {
    // At the top level null is a mismatch like the others, unlike null under an optional key. The
    // empty path stands for the value itself.
    for (const char* text : {"[]", "\"x\"", "null", "3"}) {
        auto mapped = JsonModelMapper::map<Record>(json::parse(text));
        EXPECT_FALSE(mapped.value) << text;
        EXPECT_THAT(mapped.error, ElementsAre(JsonMappingIssue{"", "dictionary"})) << text;
    }
    auto item = JsonModelMapper::map<Item>(json::parse(R"({"score":1})"));
    EXPECT_FALSE(item.value);
    EXPECT_THAT(item.error, ElementsAre(JsonMappingIssue{"id", "text", true}));
}

TEST(JsonModelMapperTest, ArrayOfModelsMapsEachDictionary) {
    auto mapped =
        JsonModelMapper::arrayOfModels<Item>(json::parse(R"([{"id":"a"},null,{"id":"b"}])"));
    // The null entry is left out and reported, and the entries around it are still mapped.
    ASSERT_EQ(mapped.value.size(), 2u);
    EXPECT_EQ(mapped.value[1]->id, "b");
    EXPECT_THAT(mapped.error, ElementsAre(JsonMappingIssue{"[1]", "dictionary"}));
    // A single dictionary is not taken as a list of one.
    auto notList = JsonModelMapper::arrayOfModels<Item>(json::parse(R"({"id":"a"})"));
    EXPECT_TRUE(notList.value.empty());
    EXPECT_THAT(notList.error, ElementsAre(JsonMappingIssue{"", "array"}));
}

TEST(JsonModelMapperTest, ScalarsConvertAsThePlatformReadsThem) {
    struct Case {
        const char* dictionary;
        // Numbers become text, 12 as "12" and -0.5 as "-0.5", but true does not and is reported.
        std::optional<std::string> name;
        // Text gives its leading digits, "12abc" as 12, and "abc" gives 0 without an issue. 3.99
        // is cut to 3. The integer 18446744073709551615 is held at LLONG_MAX, while 1e300, a
        // floating value far out of range, is reported and leaves 0.
        long long count;
        // The text "3.5" turns into a number, while true stays a boolean. A null here means that
        // the member was not set.
        json amount;
        // "yes" and 2 are true, "no" and "0" are false, and a dictionary is reported.
        bool flag;
        std::vector<JsonMappingIssue> error;
    } cases[] = {
        {R"({"name":12,"count":"12abc","amount":"3.5","flag":"yes"})", "12", 12, 3.5, true, {}},
        {R"({"name":-0.5,"count":3.99,"amount":true,"flag":2})", "-0.5", 3, true, true, {}},
        {R"({"name":"x","count":18446744073709551615,"amount":7,"flag":"0"})",
         "x",
         LLONG_MAX,
         7,
         false,
         {}},
        {R"({"count":-9223372036854775808,"flag":"no"})",
         std::nullopt,
         LLONG_MIN,
         nullptr,
         false,
         {}},
        {R"({"count":"abc"})", std::nullopt, 0, nullptr, false, {}},
        {R"({"name":true,"count":1e300,"amount":[1],"flag":{}})",
         std::nullopt,
         0,
         nullptr,
         false,
         {{"name", "text"}, {"count", "integer"}, {"amount", "number"}, {"flag", "bool"}}},
        {R"({"count":-1e300})", std::nullopt, 0, nullptr, false, {{"count", "integer"}}},
    };
    for (const auto& c : cases) {
        auto mapped = JsonModelMapper::map<Record>(json::parse(c.dictionary));
        ASSERT_TRUE(mapped.value) << c.dictionary;
        EXPECT_EQ(mapped.value->name, c.name) << c.dictionary;
        EXPECT_EQ(mapped.value->count, c.count) << c.dictionary;
        EXPECT_EQ(mapped.value->amount, c.amount) << c.dictionary;
        EXPECT_EQ(mapped.value->flag, c.flag) << c.dictionary;
        // Comparing the whole list also proves that rows with an empty one converted without an
        // issue.
        EXPECT_EQ(mapped.error, c.error) << c.dictionary;
    }
}

}  // namespace
