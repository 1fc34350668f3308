// The facade's initialisation and the login chain's requests against the demo account service
// and the demo operator's gateway, on the virtual clock.

#include <gtest/gtest.h>

#include "account/Tovra.h"
#include "account/chain/TovraLoginResultFilter.h"
#include "account/chain/TovraModuleLogin.h"
#include "account/chain/TovraUploadLoginLog.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"
#include "account/package/TovraFileManager.h"
#include "account/request/TovraRequestParamProcess.h"
#include "demo/operator/OperatorGatewaySite.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkSettings.h"
#include "tests/app/account/support/AccountServiceFixture.h"

namespace {

using Json = nlohmann::json;
using Login = TovraModuleLogin;
constexpr const char* kDomainList = "/api/tysuit/getDomailList.do";

// What one request reported. The count goes up for either callback, so a test can tell a missing
// outcome or a doubled one from a single one.
struct Outcome {
    std::optional<Json> success;
    std::optional<TovraError> failure;
    int calls = 0;
};

// Adds to the account service fixture the callbacks that fill an Outcome, and short ways to reach
// the demo gateways, switch the network and trace an access code back to its number.
class TovraLoginChainTest : public account::test::AccountServiceFixture {
  protected:
    // The callback keeps a reference to out, so the Outcome must live until the last settle() that
    // can deliver to it.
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
    demo::OperatorGatewaySite& operatorGateway(const char* name = "operatorGateway") {
        // The cast is unchecked: name must be that of a site which really is an
        // OperatorGatewaySite.
        return static_cast<demo::OperatorGatewaySite&>(*demo().site(name));
    }
    demo::OperatorGatewaySite& lookalike() { return operatorGateway("operatorGatewayLookalike"); }
    std::string gatewayAddress() {
        return operatorGateway().address() + demo::OperatorGatewaySite::kPath;
    }
    void command(const std::string& line) {
        const auto result = demo().command(line);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and may report further failures that follow from this one.
        ASSERT_TRUE(result.ok) << line << ": " << result.text;
    }
    static void onCellular() {
        auto& network = platform::net::NetworkSettings::shared();
        // Wi-Fi goes off before cellular is chosen, which leaves the mobile network as the one in
        // use.
        network.setWiFi(false);
        ASSERT_TRUE(network.setCellular("4G"));
    }
    // What the gateway received, as "METHOD path result" lines.
    static std::vector<std::string> received(const demo::OperatorGatewaySite& site) {
        std::vector<std::string> lines;
        for (const auto& call : site.calls())
            lines.push_back(call.method + " " + call.path + " " + call.result);
        return lines;
    }
    // Gives "" when there was no success and "not issued" when the gateway does not know the code,
    // so a comparison with a phone number fails in a different way for each.
    std::string numberOf(const Outcome& out) {
        if (!out.success) return "";
        return operatorGateway()
            .numberForAccessCode(out.success->value("accessCode", ""))
            .value_or("not issued");
    }
};

TEST_F(TovraLoginChainTest, InitialisationStoresTheUserAgentOnceAndFetchesTheDomainListWhenStale) {
    startDemo();
    Outcome early;
    // No settle() comes before the check below: a request made too early is refused during the
    // call itself, with nothing sent.
    Tovra::requestWithBaseURL("https://x/y", {}, "POST", success(early), failure(early));
    ASSERT_EQ(early.calls, 1) << "before initialisation, at once";
    EXPECT_EQ(early.failure->code, -899420);

    init();
    // The domain list arrives through the main loop, so the record and the call count can be read
    // only after settling.
    settle();
    const auto agent = platform::UserDefaults::standard().stringForKey(Tovra::kUserAgentKey);
    ASSERT_TRUE(agent);
    EXPECT_NE(agent->find("like Mac OS X"), std::string::npos);
    const auto firstUUID = TovraUtil::getRandomUUIDLong();
    EXPECT_EQ(firstUUID.size(), 32u);
    EXPECT_EQ(accountSite().callCount(kDomainList), 1u);
    ASSERT_TRUE(TovraSDKgetDomailListResponseModel::getModelFromKeyChain());
    EXPECT_EQ(Tovra::getSDKVersion(), "v3.3.1");

    // A marker no real agent would equal. If the next initialisation built the agent again, it
    // would overwrite this text and the check below would fail.
    platform::UserDefaults::standard().setString("kept agent", Tovra::kUserAgentKey);
    init();
    settle();
    EXPECT_EQ(TovraGlobalDataManager::sharedAppKey()->userAgent(), "kept agent");
    EXPECT_NE(TovraUtil::getRandomUUIDLong(), firstUUID) << "new on every initialisation";
    EXPECT_EQ(accountSite().callCount(kDomainList), 1u) << "the stored list is fresh";

    // Moves the virtual clock by 604800 seconds, which brings the stored record to the end of its
    // frequency in days, so the third initialisation fetches again.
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
    // Zero succeeds as text or as a number. Another whole number becomes the failure code itself,
    // so 30002 fails with 30002. A result that is absent, not numeric or fractional gives -98760,
    // and an answer that is null gives -899406.
    const std::vector<Row> rows = {
        {{{"result", "0"}}, std::nullopt}, {{{"result", 0}}, std::nullopt},
        {{{"result", "-1"}}, -1},          {{{"result", 30002}}, 30002},
        {{{"msg", "x"}}, -98760},          {{{"result", "abc"}}, -98760},
        {{{"result", 7.5}}, -98760},       {Json(), -899406},
    };
    for (const auto& row : rows) {
        Outcome out;
        Login::requestResponseProcess(row.answer, std::nullopt, success(out), failure(out));
        // Checked before settling, because callers rely on the callback not running inside their
        // own call.
        EXPECT_EQ(out.calls, 0) << "on the main loop, not at once";
        settle();
        ASSERT_EQ(out.calls, 1) << row.answer.dump();
        // An empty optional stands for success, so one comparison checks both which callback ran
        // and the code it got.
        EXPECT_EQ(out.failure ? std::optional(out.failure->code) : std::nullopt, row.failureCode)
            << row.answer.dump();
        // The null answer is left out here, as it has no object to hand back as user info.
        if (out.failure && row.answer.is_object())
            EXPECT_EQ(out.failure->userInfo, row.answer) << "the answer as user info";
    }
}

TEST_F(TovraLoginChainTest, GeneralRequestAndItsResponseLog) {
    startDemo();
    init();
    settle();
    // Drops the calls made by initialisation, so the count at the end belongs to the two requests
    // below.
    accountSite().clearCalls();
    Outcome ok, refused;
    Tovra::requestWithBaseURL(TovraSettings::openApiAddress() + "/api/demo/echo.do", {{"q", "a&b"}},
                              "POST", success(ok), failure(refused));
    // Both callbacks fill the same Outcome, and the service's refusal must arrive as a failure
    // with its own code and message.
    Tovra::requestWithBaseURL(TovraSettings::openApiAddress() + "/api/demo/refuse.do", {}, "POST",
                              success(refused), failure(refused));
    settle();
    ASSERT_TRUE(ok.success);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->code, -1);
    EXPECT_EQ(refused.failure->userInfo.value("msg", ""), "请求被拒绝");
    // Each request uploads one response log whether it succeeded or failed, hence two.
    EXPECT_EQ(accountSite().callCount("/api/clientSuit/uploadResponseLog.do"), 2u);
}

TEST_F(TovraLoginChainTest, ATimeStampErrorWithoutItsTimeAsksTheServiceOnce) {
    startDemo();
    init();
    settle();
    // Clears any offset left by initialisation, so finding one later proves that the time request
    // wrote it.
    platform::UserDefaults::standard().removeObjectForKey(TovraTimeStamp::kOffsetKey);
    // Each function acts on its own codes: -9999 given to this one and -30001 given to the second
    // lead to no request for the time.
    Tovra::processTimeStamp(TovraError(-9999, "x"));
    Tovra::processTimeStamp2(TovraError(-30001, "x"));
    settle();
    EXPECT_EQ(accountSite().callCount("/openapi/special/getTimeStamp.do"), 0u);
    Tovra::processTimeStamp(TovraError(-10009, "x"));
    settle();
    EXPECT_EQ(accountSite().callCount("/openapi/special/getTimeStamp.do"), 1u);
    // The offset may be stored as text or as another type, so either form counts.
    EXPECT_TRUE(platform::UserDefaults::standard().stringForKey(TovraTimeStamp::kOffsetKey) ||
                platform::UserDefaults::standard().objectForKey(TovraTimeStamp::kOffsetKey));
    // One minute (60000 ms) ahead of the device. The error carries this time, so it is applied at
    // once without asking the service, and the module's clock must then read a minute ahead, give
    // or take a second.
    const auto service = std::stoll(TovraTimeStamp::getDeviceTimeStamp()) + 60000;
    TovraError withTime(-30001, "x");
    withTime.userInfo["timeStamp"] = std::to_string(service);
    Tovra::processTimeStamp(withTime);
    EXPECT_NEAR(std::stoll(TovraUtil::getTimeStamp()), service, 1000);
}

TEST_F(TovraLoginChainTest, TheDomainListNamesTheDemosPageAndGetMobileHosts) {
    startDemo();
    init();
    settle();
    const auto record = TovraSDKgetDomailListResponseModel::getModelFromKeyChain();
    ASSERT_TRUE(record);
    // The demo's record names the gateway by its full address, path included, while the lists
    // below hold bare hosts.
    EXPECT_EQ(record->requestUrl(), gatewayAddress());
    // The gateway and its trusted raw-socket redirect host.
    EXPECT_EQ(record->getMobileDomainList(),
              (std::vector<std::string>{"127.0.0.14", "127.0.0.19"}));
    using Domains = TovraSDKgetDomailListResponseModel;
    EXPECT_TRUE(
        Domains::isTrustPageHost(demo().site("accountWeb")->address() + "/sdk/wap/index.do"));
    EXPECT_TRUE(
        Domains::isTrustPageHost(demo().site("accountStatic")->address() + "/error/404.html"));
    // The portal is a demo site too, but its host is not in the page list, so being part of the
    // demo is not enough.
    EXPECT_FALSE(Domains::isTrustPageHost(demo().site("portal")->address() + "/"));
    EXPECT_TRUE(Domains::isTrustGetMobileHost(gatewayAddress()));
    // Same path as the gateway on another host: the host decides, not the path.
    EXPECT_FALSE(Domains::isTrustGetMobileHost(lookalike().address() + "/openapi/gateway/pe.do"));
}

TEST_F(TovraLoginChainTest, PreGetMobileOnCellularGivesTheSimsAccessCode) {
    startDemo();
    init();
    settle();
    onCellular();
    command("sim 13800010001");
    Outcome out;
    Tovra::getMobileAccessCode("qhx", success(out), failure(out));
    settle();
    ASSERT_EQ(out.calls, 1);
    ASSERT_TRUE(out.success) << out.failure->code;
    // The answer carries no phone number, so the gateway is asked which number it issued this
    // access code for.
    EXPECT_EQ(numberOf(out), "13800010001");
    EXPECT_EQ((*out.success)["accessOperator"], "CM");
    EXPECT_FALSE(out.success->contains("accessCodeVaildTime"));
    EXPECT_FALSE(out.success->contains("number")) << "the result layer's removal";
    EXPECT_FALSE(out.success->contains("encryptMobile"));
    EXPECT_FALSE(out.success->contains("data"));
    const auto calls = operatorGateway().calls();
    // One request is enough when the gateway answers directly, without a redirect.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "POST");
    // The first argument of getMobileAccessCode reaches the gateway unchanged as the mode.
    EXPECT_EQ(calls[0].mode, "qhx");
    EXPECT_TRUE(calls[0].hasGuid);

    // Without a SIM the gateway itself answers with a failure, and its code and message must reach
    // the caller as they are.
    command("sim none");
    Outcome none;
    Tovra::getMobileAccessCode("qhx", success(none), failure(none));
    settle();
    ASSERT_EQ(none.calls, 1);
    ASSERT_TRUE(none.failure);
    EXPECT_EQ(none.failure->code, -20001) << "the gateway's own code";
    EXPECT_EQ(none.failure->userInfo.value("msg", ""), "未识别到本机号码");
}

TEST_F(TovraLoginChainTest, ARedirectFollowsOnlyTrustedAddressesAndStopsAtTheFirstSuccess) {
    startDemo();
    init();
    settle();
    onCellular();
    command("sim 13900020002");
    // From here the gateway answers the first POST with 30002 and a list of further addresses,
    // which the chain then asks with GET.
    command("sim redirect on");
    Outcome out;
    Tovra::getMobileAccessCode("qhx", success(out), failure(out));
    settle();
    ASSERT_EQ(out.calls, 1) << "one outcome";
    ASSERT_TRUE(out.success) << out.failure->code;
    EXPECT_EQ(numberOf(out), "13900020002");
    // The POST answers 30002, the first listed address answers 0, and the chain ends there. Going
    // on would cost a further request and could report a second outcome.
    EXPECT_EQ(received(operatorGateway()),
              (std::vector<std::string>{"POST /openapi/gateway/pe.do 30002",
                                        "GET /openapi/gateway/redirect.do 0"}))
        << "the second trusted address is not asked";
    EXPECT_TRUE(lookalike().calls().empty()) << "its host is on no trusted list";

    // Without a SIM every trusted address answers a failure: each is asked once, in order.
    operatorGateway().clearCalls();
    // The redirect stays on, so the POST still answers 30002 and only the addresses behind it
    // fail.
    command("sim none");
    Outcome none;
    Tovra::getMobileAccessCode("qhx", success(none), failure(none));
    settle();
    ASSERT_EQ(none.calls, 1);
    ASSERT_TRUE(none.failure);
    // When the whole list is used up the chain reports its own code, not the -20001 of the last
    // address.
    EXPECT_EQ(none.failure->code, -899405);
    EXPECT_EQ(received(operatorGateway()),
              (std::vector<std::string>{"POST /openapi/gateway/pe.do 30002",
                                        "GET /openapi/gateway/redirect.do -20001",
                                        "GET /openapi/gateway/redirect.do -20001"}));
    EXPECT_TRUE(lookalike().calls().empty());

    Outcome noAddress;
    // Called directly with an empty list, it reports the same failure as a used-up list, and does
    // so before returning.
    Login::followRedirects({}, success(noAddress), failure(noAddress));
    ASSERT_EQ(noAddress.calls, 1);
    EXPECT_EQ(noAddress.failure->code, -899405) << "no addresses at all";
}

TEST_F(TovraLoginChainTest, GivenAddressesMustBeTrustedWithoutADomainRecord) {
    startDemo();
    onCellular();
    command("sim 13800010001");
    // Without the stored record the address given by the caller is used, but its host must pass
    // the default list first.
    TovraSDKgetDomailListResponseModel::deleteTrustDomainInfo();
    const std::string lookalikeAddress = lookalike().address() + "/openapi/gateway/pe.do";
    Outcome untrusted, shortUrl, trusted;
    // Refused locally: the failure comes during the call and is marked "local error", so it cannot
    // be taken for an answer of the gateway.
    Login::requestNetWithURLStr(lookalikeAddress, {}, success(untrusted), failure(untrusted));
    // Three characters fall below the minimum of four, so the length check rejects this one with
    // its own message.
    Login::requestNetWithURLStr("abc", {}, success(shortUrl), failure(shortUrl));
    ASSERT_TRUE(untrusted.failure) << "at once";
    EXPECT_EQ(untrusted.failure->code, -1);
    EXPECT_EQ(untrusted.failure->domain, "local error");
    EXPECT_EQ(shortUrl.failure->msg, "url is nil or length less than 4");
    Login::requestNetWithURLStr(gatewayAddress(), {}, success(trusted), failure(trusted));
    settle();
    ASSERT_TRUE(trusted.success);
    // This entry point sends the mode "dl", where getMobileAccessCode sends the one it was given.
    EXPECT_EQ(operatorGateway().calls().at(0).mode, "dl");

    // With the service's record its gateway address replaces the given one.
    init();
    settle();
    ASSERT_TRUE(TovraSDKgetDomailListResponseModel::getModelFromKeyChain());
    operatorGateway().clearCalls();
    Outcome replaced;
    // The same address that was refused above now succeeds, because the record's gateway address
    // takes its place before anything is sent. The calls below confirm it: one at the gateway,
    // none at the other host.
    Login::requestNetWithURLStr(lookalikeAddress, {}, success(replaced), failure(replaced));
    settle();
    EXPECT_TRUE(replaced.success);
    EXPECT_EQ(operatorGateway().calls().size(), 1u);
    EXPECT_TRUE(lookalike().calls().empty());
}

TEST_F(TovraLoginChainTest, ErrorRecordsGoUpInBatchesAndTheFileIsDeleted) {
    // Groups of three in the given order, with the remainder in a shorter last group: four items
    // make 3+1.
    EXPECT_EQ(Login::batches({"1", "2", "3", "4"}),
              (std::vector<std::vector<std::string>>{{"1", "2", "3"}, {"4"}}));
    startDemo();
    init();
    settle();
    // Ten TLS handshakes at once under the sanitizers on a loaded machine can take longer than
    // the module's default six seconds; what is checked here is the batching, not the timeout.
    platform::UserDefaults::standard().setInteger(30, TovraRequestParamProcess::kTimeIntervalKey);
    for (int i = 0; i < 60; ++i)
        TovraFileManager::appendContentsToErrorFile("{\"n\":\"" + std::to_string(i) + "\"}");
    // Reads the error file, sends its records in groups and removes the file, so the same records
    // are not sent again next time.
    Login::processExceptionUpload();
    settle();
    // Sixty appended records lead to ten uploads, so the number of requests does not follow the
    // number of records one to one.
    EXPECT_EQ(accountSite().callCount("/openapi/tysuit/uploadErrorLog.do"), 10u);
    EXPECT_FALSE(TovraFileManager::errorFileExist());
}

// Taking the code also changes what is stored, so two calls in a row differ: "sms" gives "4" and
// stores it, and the next call reads that "4" and gives "1". A missing value gives "2" and
// "account" gives "3". Call it once for each upload and keep the result.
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
