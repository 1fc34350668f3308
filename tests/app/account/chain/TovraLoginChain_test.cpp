// The facade's initialisation and the login chain's requests against the demo account service
// and a canned operator gateway, on the virtual clock.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "account/Tovra.h"
#include "account/chain/TovraLoginResultFilter.h"
#include "account/chain/TovraModuleLogin.h"
#include "account/chain/TovraUploadLoginLog.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"
#include "account/package/TovraFileManager.h"
#include "demo/account/AccountWireCodec.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkSettings.h"
#include "tests/app/account/support/AccountServiceFixture.h"
#include "tests/app/support/CannedSite.h"

namespace {

using Json = nlohmann::json;
using Login = TovraModuleLogin;
constexpr const char* kDomainList = "/api/tysuit/getDomailList.do";

struct Outcome {
    std::optional<Json> success;
    std::optional<TovraError> failure;
    int calls = 0;
};

class TovraLoginChainTest : public account::test::AccountServiceFixture {
  protected:
    void addSites(demo::DemoServer& server) override {
        gatewaySite = static_cast<gateway::test::CannedSite*>(&server.addSite(
            std::make_unique<gateway::test::CannedSite>("cannedgateway", "127.0.0.24")));
    }
    static Tovra::Success success(Outcome& out) {
        return [&out](const Json& value) {
            out.success = value;
            ++out.calls;
        };
    }
    static Tovra::Failure failure(Outcome& out) {
        return [&out](const TovraError& error) {
            out.failure = error;
            ++out.calls;
        };
    }
    void init() { Tovra::initWithSelfKey(clientKey, clientSecret, "岚桥学苑"); }
    std::string sealed(const Json& object) const {
        std::ifstream in(platform::ProgramTree::path("/demo/data/account/keys/requestKey.pem"));
        std::ostringstream pem;
        pem << in.rdbuf();
        return demo::AccountWireCodec(
                   pem.str(), platform::Settings::shared().string("account.aesIV"), clientSecret)
            .seal(object);
    }
    void onCellularWithGateway() {
        auto& network = platform::net::NetworkSettings::shared();
        network.setWiFi(false);
        ASSERT_TRUE(network.setCellular("4G"));
        auto& settings = platform::Settings::shared();
        settings.set("account.gatewayAddress", gatewaySite->address() + "/openapi/gateway/pe.do");
        settings.set("account.getMobileHosts", "[\"127.0.0.24\"]");
        // Without a domain record only the default get-mobile hosts are trusted.
        TovraSDKgetDomailListResponseModel::deleteTrustDomainInfo();
    }
    gateway::test::CannedSite* gatewaySite = nullptr;
};

TEST_F(TovraLoginChainTest, InitialisationStoresTheUserAgentOnceAndFetchesTheDomainListWhenStale) {
    startDemo();
    Outcome early;
    Tovra::requestWithBaseURL("https://x/y", {}, "POST", success(early), failure(early));
    ASSERT_EQ(early.calls, 1) << "before initialisation, at once";
    EXPECT_EQ(early.failure->code, -899420);

    init();
    settle();
    const auto agent = platform::UserDefaults::standard().stringForKey(Tovra::kUserAgentKey);
    ASSERT_TRUE(agent);
    EXPECT_NE(agent->find("like Mac OS X"), std::string::npos);
    const auto firstUUID = TovraUtil::getRandomUUIDLong();
    EXPECT_EQ(firstUUID.size(), 32u);
    EXPECT_EQ(accountSite().callCount(kDomainList), 1u);
    ASSERT_TRUE(TovraSDKgetDomailListResponseModel::getModelFromKeyChain());
    EXPECT_EQ(Tovra::getSDKVersion(), "v3.3.1");

    platform::UserDefaults::standard().setString("kept agent", Tovra::kUserAgentKey);
    init();
    settle();
    EXPECT_EQ(TovraGlobalDataManager::sharedAppKey()->userAgent(), "kept agent");
    EXPECT_NE(TovraUtil::getRandomUUIDLong(), firstUUID) << "new on every initialisation";
    EXPECT_EQ(accountSite().callCount(kDomainList), 1u) << "the stored list is fresh";

    clock()->advance(7 * 86400.0);
    init();
    settle();
    EXPECT_EQ(accountSite().callCount(kDomainList), 2u) << "stale after its frequency";
}

TEST_F(TovraLoginChainTest, OutcomeRulesReadResultStrictly) {
    struct Row {
        Json answer;
        std::optional<std::int64_t> failureCode;
    };
    const std::vector<Row> rows = {
        {{{"result", "0"}}, std::nullopt}, {{{"result", 0}}, std::nullopt},
        {{{"result", "-1"}}, -1},          {{{"result", 30002}}, 30002},
        {{{"msg", "x"}}, -98760},          {{{"result", "abc"}}, -98760},
        {{{"result", 7.5}}, -98760},       {Json(), -899406},
    };
    for (const auto& row : rows) {
        Outcome out;
        Login::requestResponseProcess(row.answer, std::nullopt, success(out), failure(out));
        EXPECT_EQ(out.calls, 0) << "on the main loop, not at once";
        settle();
        ASSERT_EQ(out.calls, 1) << row.answer.dump();
        EXPECT_EQ(out.failure ? std::optional(out.failure->code) : std::nullopt, row.failureCode)
            << row.answer.dump();
        if (out.failure && row.answer.is_object())
            EXPECT_EQ(out.failure->userInfo, row.answer) << "the answer as user info";
    }
}

TEST_F(TovraLoginChainTest, GeneralRequestAndItsResponseLog) {
    startDemo();
    init();
    settle();
    accountSite().clearCalls();
    Outcome ok, refused;
    Tovra::requestWithBaseURL(TovraSettings::openApiAddress() + "/api/demo/echo.do", {{"q", "a&b"}},
                              "POST", success(ok), failure(refused));
    Tovra::requestWithBaseURL(TovraSettings::openApiAddress() + "/api/demo/refuse.do", {}, "POST",
                              success(refused), failure(refused));
    settle();
    ASSERT_TRUE(ok.success);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->code, -1);
    EXPECT_EQ(refused.failure->userInfo.value("msg", ""), "请求被拒绝");
    EXPECT_EQ(accountSite().callCount("/api/clientSuit/uploadResponseLog.do"), 2u);
}

TEST_F(TovraLoginChainTest, ATimeStampErrorWithoutItsTimeAsksTheServiceOnce) {
    startDemo();
    init();
    settle();
    platform::UserDefaults::standard().removeObjectForKey(TovraTimeStamp::kOffsetKey);
    Tovra::processTimeStamp(TovraError(-9999, "x"));
    Tovra::processTimeStamp2(TovraError(-30001, "x"));
    settle();
    EXPECT_EQ(accountSite().callCount("/openapi/special/getTimeStamp.do"), 0u);
    Tovra::processTimeStamp(TovraError(-10009, "x"));
    settle();
    EXPECT_EQ(accountSite().callCount("/openapi/special/getTimeStamp.do"), 1u);
    EXPECT_TRUE(platform::UserDefaults::standard().stringForKey(TovraTimeStamp::kOffsetKey) ||
                platform::UserDefaults::standard().objectForKey(TovraTimeStamp::kOffsetKey));
    const auto service = std::stoll(TovraTimeStamp::getDeviceTimeStamp()) + 60000;
    TovraError withTime(-30001, "x");
    withTime.userInfo["timeStamp"] = std::to_string(service);
    Tovra::processTimeStamp(withTime);
    EXPECT_NEAR(std::stoll(TovraUtil::getTimeStamp()), service, 1000);
}

TEST_F(TovraLoginChainTest, PreGetMobileOnCellularFollowsTheFirstTrustedRedirectThatAnswers) {
    startDemo();
    init();
    settle();
    onCellularWithGateway();
    const std::string base = gatewaySite->address();
    gatewaySite->answer(
        "/openapi/gateway/pe.do",
        {Json{{"result", "30002"},
              {"data",
               sealed({{"urls",
                        {"http://127.0.0.99:9/x", base + "/fails", base + "/ok", base + "/ok2"}}})}}
             .dump()});
    gatewaySite->answer("/fails", {R"({"result":"-5"})"});
    gatewaySite->answer("/ok", {Json{{"result", "0"},
                                     {"data", sealed({{"accessCode", "AC-9"},
                                                      {"expiredTime", "600"},
                                                      {"operatorType", "1"},
                                                      {"number", "138****0001"}})}}
                                    .dump()});
    Outcome out;
    Tovra::getMobileAccessCode("qhx", success(out), failure(out));
    settle();
    ASSERT_EQ(out.calls, 1) << "one outcome";
    ASSERT_TRUE(out.success) << out.failure->code;
    EXPECT_EQ((*out.success)["accessCode"], "AC-9");
    EXPECT_FALSE(out.success->contains("number")) << "the result layer's removal";
    EXPECT_FALSE(out.success->contains("data"));

    gatewaySite->answer(
        "/openapi/gateway/pe.do",
        {Json{{"result", "30002"}, {"data", sealed({{"urls", Json::array()}})}}.dump()});
    Outcome none;
    Tovra::getMobileAccessCode("qhx", success(none), failure(none));
    settle();
    ASSERT_EQ(none.calls, 1);
    EXPECT_EQ(none.failure->code, -899405);
}

TEST_F(TovraLoginChainTest, GivenAddressesMustBeTrustedWithoutADomainRecord) {
    startDemo();
    onCellularWithGateway();
    TovraSDKgetDomailListResponseModel::deleteTrustDomainInfo();
    gatewaySite->answer("/dl", {R"({"result":"0"})"});
    Outcome untrusted, shortUrl, trusted;
    Login::requestNetWithURLStr("http://127.0.0.99:9/dl", {}, success(untrusted),
                                failure(untrusted));
    Login::requestNetWithURLStr("abc", {}, success(shortUrl), failure(shortUrl));
    ASSERT_TRUE(untrusted.failure);
    EXPECT_EQ(untrusted.failure->code, -1);
    EXPECT_EQ(untrusted.failure->domain, "local error");
    EXPECT_EQ(shortUrl.failure->msg, "url is nil or length less than 4");
    Login::requestNetWithURLStr(gatewaySite->address() + "/dl", {}, success(trusted),
                                failure(trusted));
    settle();
    EXPECT_TRUE(trusted.success);
}

TEST_F(TovraLoginChainTest, ErrorRecordsGoUpInBatchesAndTheFileIsDeleted) {
    EXPECT_EQ(Login::batches({"1", "2", "3", "4"}),
              (std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"4"}}));
    startDemo();
    init();
    settle();
    for (int i = 0; i < 60; ++i)
        TovraFileManager::appendContentsToErrorFile("{\"n\":\"" + std::to_string(i) + "\"}");
    Login::processExceptionUpload();
    settle();
    EXPECT_EQ(accountSite().callCount("/openapi/tysuit/uploadErrorLog.do"), 10u);
    EXPECT_FALSE(TovraFileManager::errorFileExist());
}

TEST_F(TovraLoginChainTest, LoginWayCodeIsRewrittenAfterEachUpload) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString("sms", TovraUploadLoginLog::kLoginWayKey);
    EXPECT_EQ(TovraUploadLoginLog::takeLoginWayCode(), "4");
    EXPECT_EQ(defaults.stringForKey(TovraUploadLoginLog::kLoginWayKey), "4");
    EXPECT_EQ(TovraUploadLoginLog::takeLoginWayCode(), "1");
    defaults.removeObjectForKey(TovraUploadLoginLog::kLoginWayKey);
    EXPECT_EQ(TovraUploadLoginLog::takeLoginWayCode(), "2");
    defaults.setString("account", TovraUploadLoginLog::kLoginWayKey);
    EXPECT_EQ(TovraUploadLoginLog::takeLoginWayCode(), "3");
}

}  // namespace
