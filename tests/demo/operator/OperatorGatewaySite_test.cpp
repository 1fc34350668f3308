// The operator's gateway as the demo runs it: the SIM it answers for, its redirect route, its
// refusals, and the module's host settings the demo writes.

#include "demo/operator/OperatorGatewaySite.h"

#include <string>

#include "demo/DemoFixture.h"
#include "platform/foundation/Settings.h"

namespace demo::test {
namespace {

using json = nlohmann::json;

// Used as plain text, not decoded: `opened` hashes these very characters to get its key.
constexpr const char* kSecret = "t3st-acc0unt-secret-0123456789ab";

class OperatorGatewaySiteTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
    // Gives the demo the same secret and IV that `opened` uses. If either differed, the sealed
    // answers could not be read back here.
    void configure(DemoConfig& config) override {
        config.accountClientSecret = kSecret;
        config.accountAesIV = aesIV;
    }
    OperatorGatewaySite& gateway() {
        // The cast is unchecked, so the site under this name must be an OperatorGatewaySite.
        return *static_cast<OperatorGatewaySite*>(server_->site("operatorGateway"));
    }
    // The sealed "data" opened as the module opens it: AES-128-CBC under the MD5 of the secret.
    static json opened(const json& answer) {
        // A missing "data" counts as an empty text. The MD5 digest is 16 bytes long, just the size
        // of an AES-128 key, so it serves as the key unchanged.
        auto data = platform::crypto::hexDecode(answer.value("data", ""));
        const auto key = platform::crypto::md5(std::string(kSecret));
        auto plain = data ? platform::crypto::aes128CbcDecrypt(
                                platform::crypto::Bytes(key.begin(), key.end()),
                                platform::crypto::toBytes(aesIV), *data)
                          : std::nullopt;
        // Failed decoding or decryption gives a null value, and text that is no JSON gives a
        // discarded one, without an exception. Neither is an object, so callers check is_object()
        // before they read fields.
        return plain ? json::parse(platform::crypto::toString(*plain), nullptr, false) : json();
    }
};

TEST_F(OperatorGatewaySiteTest, TheModulesHostSettingsNameTheDemosOwnHosts) {
    platform::Settings settings;
    server_->writeAddresses(settings);
    // Host lists are stored as the text of a JSON array, so the order and the spacing count in
    // this comparison.
    EXPECT_EQ(settings.string("account.webHosts"), R"(["127.0.0.11","127.0.0.15","127.0.0.16"])");
    EXPECT_EQ(settings.string("account.getMobileHosts"), R"(["127.0.0.14","127.0.0.19"])");
    EXPECT_EQ(settings.string("account.gatewayAddress"),
              "http://127.0.0.14:" + std::to_string(server_->port("operatorGateway")) +
                  "/openapi/gateway/pe.do");
    EXPECT_EQ(settings.string("account.staticPageAddress"),
              server_->site("accountStatic")->address());
    // Only the start is compared, since the port is not fixed here; the scheme must be https.
    EXPECT_EQ(settings.string("account.webAddress").rfind("https://127.0.0.16:", 0), 0u);
}

TEST_F(OperatorGatewaySiteTest, TheSimCommandTakesOnlyTheNumberOfADemoAccount) {
    struct Row {
        std::string line;
        bool ok;
        std::string text;
    };
    // The rows run in order against one demo, and each bare "sim" shows the state the earlier rows
    // left. An unknown number is refused and leaves the earlier one in place, and "sim none"
    // removes the number but keeps the redirect switched on.
    const std::vector<Row> rows = {
        {"sim", true, "sim none, redirect off\n"},
        {"sim 13800010001", true, "sim 13800010001"},
        {"sim", true, "sim 13800010001, redirect off\n"},
        {"sim 13812345678", false, "no demo account has the number 13812345678"},
        {"sim", true, "sim 13800010001, redirect off\n"},
        {"sim redirect on", true, "sim redirect on"},
        {"sim redirect maybe", false,
         "usage: sim [NUMBER|none|redirect on|off|calls [clear]|socket REPLY]"},
        {"sim none", true, "sim none"},
        {"sim", true, "sim none, redirect on\n"},
        {"sim calls", true, "no gateway calls\n"},
        {"sim 1 2", false, "usage: sim [NUMBER|none|redirect on|off|calls [clear]|socket REPLY]"},
    };
    for (const auto& row : rows) {
        const auto result = server_->command(row.line);
        EXPECT_EQ(result.ok, row.ok) << row.line;
        EXPECT_EQ(result.text, row.text) << row.line;
    }
}

TEST_F(OperatorGatewaySiteTest, TheRedirectRouteAnswersForTheSim) {
    // No SIM is set yet, so the answer is a bare refusal with no sealed data.
    auto res = client("operatorGateway").Get(OperatorGatewaySite::kRedirectPath);
    ASSERT_TRUE(res);
    EXPECT_EQ(parsed(res), (json{{"result", "-20001"}, {"msg", "未识别到本机号码"}}));

    ASSERT_TRUE(gateway().setSim("13800010001"));
    res = client("operatorGateway").Get(OperatorGatewaySite::kRedirectPath);
    ASSERT_TRUE(res);
    const auto answer = parsed(res);
    EXPECT_EQ(answer.value("result", ""), "0");
    const auto data = opened(answer);
    ASSERT_TRUE(data.is_object()) << res->body;
    // The number is shown masked: the first three digits, four asterisks, then the last four, so
    // 138 and 0001 remain of the eleven digits.
    EXPECT_EQ(data.value("number", ""), "138****0001");
    EXPECT_EQ(data.value("expiredTime", ""), "600");
    EXPECT_EQ(data.value("operatorType", ""), "CM");
    // The whole number is had only by trading in the access code. An empty code gives no number.
    EXPECT_EQ(gateway().numberForAccessCode(data.value("accessCode", "")), "13800010001");
    EXPECT_FALSE(gateway().numberForAccessCode(""));
}

TEST_F(OperatorGatewaySiteTest, ARetrievalTextThatDoesNotOpenIsRefused) {
    // With a SIM set, the refusals below cannot be put down to a missing number.
    ASSERT_TRUE(gateway().setSim("13800010001"));
    // Three ways to fail: no query at all, every field present but holding values that do not
    // open, and a key with a broken percent escape. They all get the same result code.
    const std::vector<std::string> queries = {
        "", "ver=1&appId=1234567890&kind=gw&key=00&data=00&sign=00",
        "ver=1&appId=1234567890&kind=gw&key=%ZZ&data=&sign="};
    for (const auto& query : queries) {
        auto res =
            client("operatorGateway")
                .Post(std::string(OperatorGatewaySite::kPath) + "?" + query, "", "text/plain");
        ASSERT_TRUE(res) << query;
        EXPECT_EQ(parsed(res).value("result", ""), "-10001") << query;
    }
    const auto calls = gateway().calls();
    // Refused calls are recorded too, one entry for each query.
    ASSERT_EQ(calls.size(), queries.size());
    EXPECT_FALSE(calls[0].opened);
    EXPECT_NE(server_->command("sim calls")
                  .text.find("operatorGateway POST /openapi/gateway/pe.do (refused) result -10001"),
              std::string::npos);
    EXPECT_EQ(server_->command("sim calls clear").text, "gateway calls cleared");
    EXPECT_TRUE(gateway().calls().empty());
}

TEST_F(OperatorGatewaySiteTest, TheAccountServicesPageHostsServeOverHttps) {
    auto error = secureClient("accountStatic").Get("/error/404.html");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->status, 200);
    EXPECT_NE(error->body.find("页面不存在"), std::string::npos);
    auto mine = secureClient("accountWeb").Get("/sdk/wap/index.do");
    ASSERT_TRUE(mine);
    // The page is served without a login as well; it then says that nobody is signed in.
    EXPECT_NE(mine->body.find("<title>岚桥账号-我的</title>"), std::string::npos) << mine->body;
    EXPECT_NE(mine->body.find("未登录"), std::string::npos) << "no session cookie, no account";
}

}  // namespace
}  // namespace demo::test
