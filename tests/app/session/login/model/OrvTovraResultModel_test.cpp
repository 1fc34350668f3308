/*
 * Checks how the JSON of a Tovra result becomes its model. Missing and additional keys are
 * accepted, and a value without a text reading is reported under its key while the model still
 * comes back. Input that is not an object gives no model.
 */
#include "app/session/login/model/OrvTovraResultModel.h"

#include <gtest/gtest.h>

namespace {

TEST(OrvTovraResultModelTest, EveryKeyIsOptionalAndReadByItsName) {
    auto full = platform::JsonModelMapper::map<OrvTovraResultModel>(nlohmann::json::parse(
        R"({"result":"0","accessToken":"at","refreshToken":"rt","openId":"oid","more":1})"));
    ASSERT_TRUE(full.value);
    EXPECT_TRUE(full.error.empty());
    EXPECT_EQ(full.value->result(), "0");
    EXPECT_EQ(full.value->accessToken(), "at");
    EXPECT_EQ(full.value->refreshToken(), "rt");
    EXPECT_EQ(full.value->openId(), "oid");

    auto empty = platform::JsonModelMapper::map<OrvTovraResultModel>(nlohmann::json::object());
    ASSERT_TRUE(empty.value);
    EXPECT_TRUE(empty.error.empty());
    // A missing key reads as no value, which callers can tell from an empty text.
    EXPECT_EQ(empty.value->refreshToken(), std::nullopt);
}

TEST(OrvTovraResultModelTest, AValueWithoutATextReadingIsReported) {
    struct Case {
        const char* json;
        bool model;
        std::string key;
    };
    const Case cases[] = {
        {R"({"result":0})", true, ""},
        {R"({"openId":["o"]})", true, "openId"},
        {R"({"refreshToken":{"v":1}})", true, "refreshToken"},
        {R"(["result"])", false, ""},
        {"null", false, ""},
    };
    for (const auto& c : cases) {
        auto mapped =
            platform::JsonModelMapper::map<OrvTovraResultModel>(nlohmann::json::parse(c.json));
        EXPECT_EQ(static_cast<bool>(mapped.value), c.model) << c.json;
        // Rows with an empty key check just whether a model came back.
        if (!c.key.empty()) {
            ASSERT_EQ(mapped.error.size(), 1u) << c.json;
            EXPECT_EQ(mapped.error[0].key, c.key);
        }
    }
    auto number = platform::JsonModelMapper::map<OrvTovraResultModel>(
        nlohmann::json::parse(R"({"result":0})"));
    // The number 0 is read as the text "0", so both spellings of the result end up equal.
    EXPECT_EQ(number.value->result(), "0");
}

}  // namespace
