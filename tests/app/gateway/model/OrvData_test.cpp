/*
 * Covers the reply envelope: a header with an optional destination, and a body holding the
 * payload. Each test parses a literal, builds an OrvData from it and walks down through header()
 * and body() to the raw JSON values. The envelope is lenient, so wrongly shaped input produces
 * empty or missing parts instead of a failure. Unknown keys are ignored at the top level but
 * logged further in. None of the envelope types can be sent back as a dictionary.
 */
#include "app/gateway/model/OrvData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// The literal must be valid JSON, since json::parse throws otherwise; the tests vary the shape of
// the reply, not its syntax.
std::shared_ptr<OrvData> build(const char* text) {
    return makeModel<OrvData>(json::parse(text));
}

TEST(OrvDataTest, TypicalReplyKeepsCodeTextAndPayloadAsTheyCame) {
    LogCapture log;
    auto data = build(R"({"header":{"messageId":"m1","op_code":3,"timestamp":1700000000123,
        "destination":{"source":1,"target":60001,"service":"kib.class.list","version":"1.0",
                       "mode":0,"sync":1},
        "message_code":10000,"description":"成功"},
        "body":{"payload":[7,8]}})");
    ASSERT_TRUE(data->header());
    ASSERT_TRUE(data->body());
    // The reference stays good because data keeps the header alive for the rest of the test.
    const auto& header = *data->header();
    EXPECT_TRUE(header.message_code().is_number_integer());
    EXPECT_EQ(header.message_code(), 10000);
    // The reply says description, but the value is read through header_description.
    EXPECT_EQ(header.header_description(), "成功");
    EXPECT_EQ(header.messageId(), "m1");
    EXPECT_EQ(header.timestamp(), 1700000000123);
    ASSERT_TRUE(header.destination());
    EXPECT_EQ(header.destination()->service(), "kib.class.list");
    EXPECT_EQ(header.destination()->target(), 60001);
    EXPECT_EQ(header.destination()->sync(), 1);
    EXPECT_EQ(data->body()->payload(), json::parse("[7,8]"));
    EXPECT_TRUE(log.lines().empty());
}

// The extra key at the top leaves no line. Inside the header, destination sorts before trace, so
// zone is reported first. A string value is logged without quotes, while an array is logged as
// compact JSON.
TEST(OrvDataTest, UnknownKeysAreSilentAtTopAndLoggedInsideHeaderAndDestination) {
    LogCapture log;
    auto data = build(R"({"extra":{"a":1},"header":{"trace":"t-9","message_code":10000,
        "destination":{"zone":[1,"two"]}},"body":{"payload":null,"more":5}})");
    // Keys are offered in the dictionary's (sorted) order: "body" before "header".
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::console("Set value:5 for undefinedKey:more"),
                            LogCapture::console(R"(Set value:[1,"two"] for undefinedKey:zone)"),
                            LogCapture::console("Set value:t-9 for undefinedKey:trace")));
}

TEST(OrvDataTest, DescriptionIsTheHeaderDescriptionAndNothingElse) {
    auto data = build(R"({"header":{"description":"会话已过期"}})");
    EXPECT_EQ(data->header()->header_description(), "会话已过期");
    // Reading by key works with the member's name too, although the reply used the other one.
    EXPECT_EQ(data->header()->valueForKey("header_description"), "会话已过期");
    EXPECT_TRUE(data->header()->message_code().is_null());
}

// Here a non-object leaves both parts unset and logs nothing, the same result as an empty object.
// Callers have to test header() and body() before using them.
TEST(OrvDataTest, ValuesThatAreNoDictionaryGiveAnEmptyEnvelopeSilently) {
    LogCapture log;
    for (const char* text : {"[1,2]", R"("plain text")", "42", "null", "true", "{}"}) {
        auto data = build(text);
        EXPECT_FALSE(data->header()) << text;
        EXPECT_FALSE(data->body()) << text;
    }
    EXPECT_TRUE(log.lines().empty());
}

// A part exists as soon as its key is present, even when the value is null, and it is then empty.
// So a set header() does not mean that a code was received.
TEST(OrvDataTest, NestedPartsThatAreNoDictionaryExistButAreEmpty) {
    struct Case {
        const char* text;
    } cases[] = {{R"({"header":"oops","body":[1]})"},
                 {R"({"header":null,"body":null})"},
                 {R"({"header":12,"body":"x"})"},
                 {R"({"header":[],"body":false})"}};
    for (const auto& c : cases) {
        auto data = build(c.text);
        ASSERT_TRUE(data->header()) << c.text;
        ASSERT_TRUE(data->body()) << c.text;
        EXPECT_TRUE(data->header()->message_code().is_null()) << c.text;
        EXPECT_FALSE(data->header()->destination()) << c.text;
        EXPECT_FALSE(data->body()->payload().has_value()) << c.text;
    }
    // The same rule holds one level down: a string in place of the destination gives a destination
    // object without a target.
    auto data = build(R"({"header":{"destination":"60001"}})");
    ASSERT_TRUE(data->header()->destination());
    EXPECT_TRUE(data->header()->destination()->target().is_null());
}

// The payload has three states: no value when the key is absent, a held JSON null when the reply
// says null, and otherwise the value itself. Testing only for null would mean dereferencing an
// empty optional in the first case.
TEST(OrvDataTest, AbsentPayloadIsNoneAndNullPayloadIsKept) {
    auto absent = build(R"({"body":{}})");
    EXPECT_FALSE(absent->body()->payload().has_value());
    auto null = build(R"({"body":{"payload":null}})");
    ASSERT_TRUE(null->body()->payload().has_value());
    EXPECT_TRUE(null->body()->payload()->is_null());
    for (const char* payload : {R"("text")", "3.25", R"({"k":[1,{"x":null}]})", "[]", "false"}) {
        // The outer braces make an object with the single key body, whose value is an object with
        // the single key payload.
        auto data = makeModel<OrvData>(json{{"body", {{"payload", json::parse(payload)}}}});
        EXPECT_EQ(*data->body()->payload(), json::parse(payload)) << payload;
    }
}

// No conversion takes place, so the code "10000" stays a string and does not equal the number
// 10000. The messageId is the largest unsigned 64-bit value and keeps its full precision instead
// of becoming a double.
TEST(OrvDataTest, FieldsKeepTheTypesTheReplyGave) {
    LogCapture log;
    auto data = build(R"({"header":{"message_code":"10000","op_code":{"a":1},"timestamp":1e308,
        "messageId":18446744073709551615,"destination":{"target":"60001","mode":[true]}}})");
    const auto& header = *data->header();
    EXPECT_TRUE(header.message_code().is_string());
    EXPECT_TRUE(header.op_code().is_object());
    EXPECT_TRUE(header.timestamp().is_number_float());
    EXPECT_TRUE(header.messageId().is_number_unsigned());
    EXPECT_EQ(header.destination()->target(), "60001");
    EXPECT_EQ(header.destination()->mode(), json::parse("[true]"));
    EXPECT_TRUE(log.lines().empty());
}

// The payload is 200 arrays deep and is compared as a whole, so a cut at some depth would show.
TEST(OrvDataTest, DeeplyNestedPayloadIsKeptWhole) {
    std::string deep(200, '[');
    deep += std::string(200, ']');
    auto payload = json::parse(deep);
    auto data = makeModel<OrvData>(json{{"body", {{"payload", payload}}}});
    EXPECT_EQ(*data->body()->payload(), payload);
}

// A read that finds no key returns null and logs a text of its own, different from the one for
// storing under an unknown key.
TEST(OrvDataTest, ReadingAnUnknownKeyLogsIt) {
    LogCapture log;
    auto data = build(R"({"header":{}})");
    EXPECT_TRUE(data->header()->valueForKey("nosuch").is_null());
    EXPECT_THAT(log.texts(), ElementsAre("undefinedKey:nosuch"));
}

// The parts are filled first, so the null results come from the types and not from missing data.
TEST(OrvDataTest, EnvelopeTypesAreNeverSent) {
    auto data = build(R"({"header":{"message_code":1},"body":{"payload":2}})");
    EXPECT_TRUE(data->dictionary().is_null());
    EXPECT_TRUE(data->header()->dictionary().is_null());
    EXPECT_TRUE(data->body()->dictionary().is_null());
}

}  // namespace
