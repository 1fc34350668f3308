// The login pages' native half of the mobile-network login: its pairs reader, the gateway
// answer it opens, the info it hands the page, and the start data.

#include <gtest/gtest.h>

#include "account/LoginConfigMode.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "account/pages/TovraSDKGatewayLoginModel.h"
#include "demo/account/AccountWireCodec.h"
#include "platform/net/NetworkSettings.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using Json = nlohmann::json;
using Model = TovraSDKGatewayLoginModel;
// One secret serves both ends: SetUp gives it to the module and sealed() encrypts with it, so
// decryptResult can open what a test has sealed.
constexpr const char* kSecret = "6qLetsPGipdLFrLkB127iEtBUVhsoE41";

// Each test calls the model directly, with no page and no request. SetUp fills the shared app data
// and connects the model to `config`; tests then change `config` or the network settings and read
// what the model makes of them.
class TovraSDKGatewayLoginModelTest : public account::test::AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        auto data = TovraGlobalDataManager::sharedAppKey();
        data->setAppKey("4827163950");
        data->setAppSecret(kSecret);
        // The blank inside the name is deliberate: the start data test expects it to be gone.
        data->setAppName("岚桥 学苑");
        data->setSdkVersion("v3.3.1");
        // The model works on this same config object, so a login list or token account set later
        // in a test still counts.
        model->setConfigMode(config);
    }
    // Builds the responseData part of a gateway answer; the `result` beside it stays in the clear.
    static std::string sealed(const Json& object) {
        return demo::AccountWireCodec("", account::test::kIV, kSecret).seal(object);
    }
    std::shared_ptr<LoginConfigMode> config = LoginConfigMode::initDefaultConfig();
    std::shared_ptr<Model> model = std::make_shared<Model>();
};

TEST_F(TovraSDKGatewayLoginModelTest, PairsAreSplitAtTheFirstEqualsAndIncompletePiecesSkipped) {
    // Optional on both sides, because "no pairs object" and "an empty one" are different answers.
    struct Row {
        std::optional<std::string> text;
        std::optional<Json> pairs;
    };
    // In the first row "b=" has no value and "=2" no key, so both are dropped, while "c=x=y" keeps
    // "x=y". A repeated key takes its last value, and %41 is not decoded. "novalue&=" still gives
    // an empty object, whereas an empty or absent text gives none.
    const std::vector<Row> rows = {
        {"a=1&b=&=2&c=x=y", Json{{"a", "1"}, {"c", "x=y"}}},
        {"a=1&a=2", Json{{"a", "2"}}},
        {"k=%41", Json{{"k", "%41"}}},
        {"novalue&=", Json::object()},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Model::getParamValueFromUrl(row.text), row.pairs) << row.text.value_or("(none)");
}

TEST_F(TovraSDKGatewayLoginModelTest, GatewayInfoRowsFollowTheResultAndTheError) {
    // Fixes the network state, so that the rows differ only in their result and error.
    platform::net::NetworkSettings::shared().setWiFi(true);
    TovraError noMsg(5, "");
    // With the message empty and userInfo holding nothing, the error offers no text, and the
    // built-in 网络错误1 has to step in.
    noMsg.userInfo = Json::object();
    struct Row {
        const char* name;
        std::optional<Json> result;
        std::optional<TovraError> error;
        Json expected;  // the keys checked
    };
    // An error gives result "1" whatever its own code, here 5 and -2. A result's number comes out
    // as text, 0 as "0", and a result without that field becomes "-100". Having neither a result
    // nor an error reads like an error without a message.
    const std::vector<Row> rows = {
        {"error without msg",
         std::nullopt,
         noMsg,
         {{"result", "1"}, {"msg", "网络错误1"}, {"mobile", ""}, {"islogin", "false"}}},
        {"error with msg",
         std::nullopt,
         TovraError(-2, "断网"),
         {{"result", "1"}, {"msg", "断网"}}},
        {"success",
         Json{{"result", 0}, {"msg", "ok"}, {"desenPhone", "138****0001"}, {"openId", "op-1"}},
         std::nullopt,
         {{"result", "0"},
          {"msg", "ok"},
          {"mobile", "138****0001"},
          {"islogin", "false"},
          {"status", ""}}},
        {"refused",
         Json{{"result", "-20003"}, {"msg", "无效"}},
         std::nullopt,
         {{"result", "-20003"}, {"msg", "无效"}, {"mobile", ""}, {"islogin", "false"}}},
        {"no result", Json::object(), std::nullopt, {{"result", "-100"}, {"msg", "网络错误2"}}},
        {"nothing", std::nullopt, std::nullopt, {{"result", "1"}, {"msg", "网络错误1"}}},
    };
    for (const auto& row : rows) {
        const auto info = model->gatewayLoginResultProcess(row.result, row.error);
        // value() with a null default turns a missing key into a failed comparison naming the row
        // and key, not an exception.
        for (const auto& [key, value] : row.expected.items())
            EXPECT_EQ(info.value(key, Json()), value) << row.name << " " << key;
        // No token account is configured in this test, so the key is present but empty in every
        // row.
        EXPECT_EQ(info["isTokenAccount"], "") << row.name;
    }
}

TEST_F(TovraSDKGatewayLoginModelTest, NetworkTypesAndTheFourGFlagFollowTheRadio) {
    auto& network = platform::net::NetworkSettings::shared();
    network.setWiFi(true);
    // WiFi without cellular is the first of four states: "2" here, then "0" for cellular alone,
    // "1" for both and "3" for neither.
    ASSERT_TRUE(network.setCellular(std::nullopt));
    auto info = model->gatewayLoginResultProcess(std::nullopt, std::nullopt);
    EXPECT_EQ(info["networktype"], "wifi");
    EXPECT_EQ(info["onlinetype"], "2");
    // The key is absent here, not "false"; it appears below once the phone is on 4G alone.
    EXPECT_FALSE(info.contains("open4g"));
    network.setWiFi(false);
    ASSERT_TRUE(network.setCellular("4G"));
    info = model->gatewayLoginResultProcess(std::nullopt, std::nullopt);
    EXPECT_EQ(info["networktype"], "4g");
    EXPECT_EQ(info["onlinetype"], "0");
    EXPECT_EQ(info["open4g"], "true");
    network.setWiFi(true);
    // 4G is still set from the step above, so this is WiFi and cellular together.
    EXPECT_EQ(Model::networkTypes().second, "1");
    network.setWiFi(false);
    ASSERT_TRUE(network.setCellular(std::nullopt));
    EXPECT_EQ(Model::networkTypes(), std::make_pair(std::string("unnet"), std::string("3")));
}

TEST_F(TovraSDKGatewayLoginModelTest, AGatewayAnswerOpensIntoTheResultWithItsDerivedKeys) {
    // The same openId is sealed into the answer below; finding it in this list is what makes
    // islogin "true".
    config->setLoginList(Json::array({"op-zhangwei-8a41"}));
    const auto answer = [](const Json& fields) {
        return std::optional<std::string>(fields.dump());
    };
    const auto opened =
        model->decryptResult(answer({{"result", "0"},
                                     {"responseData", sealed({{"openId", "op-zhangwei-8a41"},
                                                              {"desenPhone", "138****0001"},
                                                              {"status", "1"}})}}));
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["result"], "0");
    // The answer carries no msg, so the default text is filled in.
    EXPECT_EQ((*opened)["msg"], "网络错误");
    EXPECT_EQ((*opened)["mobile"], "138****0001");
    EXPECT_EQ((*opened)["status"], "1");
    EXPECT_EQ((*opened)["islogin"], "true");
    EXPECT_EQ((*opened)["isTokenAccount"], "");
    // Opening an answer also stores its openId for the rest of the module, beyond what it returns.
    EXPECT_EQ(TovraUtil::getOpenId(), "op-zhangwei-8a41");

    // A refusal comes back as it was, without mobile, islogin or the other derived keys.
    EXPECT_EQ(model->decryptResult(answer({{"result", "-1"}, {"msg", "失败"}})),
              (Json{{"result", "-1"}, {"msg", "失败"}}));
    // A success without responseData, an answer without result, a text that is not JSON and no
    // text at all each give no result.
    EXPECT_FALSE(model->decryptResult(answer({{"result", 0}})));
    EXPECT_FALSE(model->decryptResult(answer({{"msg", "x"}})));
    EXPECT_FALSE(model->decryptResult(std::string("not json")));
    EXPECT_FALSE(model->decryptResult(std::nullopt));
    // responseData that cannot be opened is treated differently from a missing one: a result still
    // comes back, saying not logged in and with an empty mobile.
    const auto unreadable = model->decryptResult(answer({{"result", 0}, {"responseData", "ZZ"}}));
    ASSERT_TRUE(unreadable);
    EXPECT_EQ((*unreadable)["islogin"], "false");
    EXPECT_EQ((*unreadable)["mobile"], "");
}

TEST_F(TovraSDKGatewayLoginModelTest, AOneCharacterOpenIdIsNoLoginAndNoTokenAccount) {
    // With a token account set, isTokenAccount becomes "true" or "false" instead of the empty text
    // seen in the other tests. The openId "x" equals both the token's and the listed one, so only
    // its length can explain the two "false" values.
    config->setTokenAccount("13800010001");
    config->setTokenOpenId("x");
    config->setLoginList(Json::array({"x"}));
    const auto opened = model->decryptResult(
        Json{{"result", 0}, {"responseData", sealed({{"openId", "x"}, {"confirmCode", "c"}})}}
            .dump());
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["islogin"], "false");
    EXPECT_EQ((*opened)["isTokenAccount"], "false");
}

TEST_F(TovraSDKGatewayLoginModelTest, StartDataIsOneTextWithoutBlanksAndTheMiniKeysOnlyOnRequest) {
    // An empty text counts as not set, so the default 其他登录方式 is expected below.
    config->setBasicLoginTxt("");
    const auto full = model->getClientInitData(false);
    // Blanks go from the values too, not only from between the JSON's parts: the name set as "岚桥
    // 学苑" comes back as "岚桥学苑".
    EXPECT_EQ(full.find(' '), std::string::npos);
    const auto start = Json::parse(full);
    EXPECT_EQ(start["appname"], "岚桥学苑");
    EXPECT_EQ(start["basiclogintxt"], "其他登录方式");
    EXPECT_EQ(start["jointway"], "iostosdk");
    EXPECT_EQ(start["sdktype"], "iosv3.3.1");
    EXPECT_EQ(start["logincache"], "false");
    EXPECT_EQ(start["accessCode"], "");
    EXPECT_FALSE(start.contains("isShowQa"));
    EXPECT_FALSE(start.contains("isShowOtherLogin"));
    const auto mini = Json::parse(model->getClientInitData(true));
    EXPECT_EQ(mini["isShowQa"], "true");
    EXPECT_EQ(mini["isShowOtherLogin"], "true");
}

TEST_F(TovraSDKGatewayLoginModelTest, NamesCombineBesideTheFirstPage) {
    // Only the last part of the path is replaced; a first page without a directory leaves the
    // other name as it is.
    model->setFileName("/pkg/v1/login.html");
    EXPECT_EQ(model->combineFileName("error.html"), "/pkg/v1/error.html");
    auto bare = std::make_shared<Model>();
    bare->setFileName("login.html");
    EXPECT_EQ(bare->combineFileName("error.html"), "error.html");
    // An object whose accessCode is empty and a JSON text that is no object both encrypt to the
    // empty text.
    EXPECT_EQ(model->encryptParams(std::string("{\"accessCode\":\"\"}")), "");
    EXPECT_EQ(model->encryptParams(std::string("[1]")), "");
}

}  // namespace
