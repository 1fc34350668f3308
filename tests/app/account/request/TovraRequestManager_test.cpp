// The account module's requests against the demo account service over loopback HTTPS.

#include <gtest/gtest.h>

#include <algorithm>

#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/request/TovraNewRequest.h"
#include "account/request/TovraRequestManager.h"
#include "demo/operator/OperatorGatewaySite.h"
#include "platform/net/NetworkSettings.h"
#include "tests/app/account/support/AccountServiceFixture.h"
#include "tests/app/support/CannedSite.h"

namespace {

using Manager = TovraRequestManager;
using account::test::Answer;
using Fields = std::vector<std::string>;

// Drives TovraRequestManager's requests against the demo services and checks both ends: the answer
// and tag passed to the callback, and the method, path and fields the services recorded. Each test
// calls startDemo(), sends with keep(answer) and waits with settle() before it reads the record.
// The tests that loop over services clear the record before each row, so that one row's traffic
// cannot pass for another's. The canned site serves the test that needs exact response bodies.
class TovraRequestManagerTest : public account::test::AccountServiceFixture {
  protected:
    // Adds a site with a loopback address of its own. The server takes ownership through the
    // unique_ptr, and canned only borrows the object, so it must not be used once the server is
    // gone.
    void addSites(demo::DemoServer& server) override {
        canned = static_cast<gateway::test::CannedSite*>(&server.addSite(
            std::make_unique<gateway::test::CannedSite>("cannedaccount", "127.0.0.23")));
    }
    // Null until addSites has run; the test that uses it calls startDemo() first.
    gateway::test::CannedSite* canned = nullptr;
};

TEST_F(TovraRequestManagerTest, EachSignedServiceReachesItsPathWithItsFieldsAndTag) {
    startDemo();
    struct Row {
        std::function<void(TovraResponseBlock)> send;
        std::string path;
        Fields fields;
        std::string tag;
    };
    const Fields device = {"accessToken", "userIp", "timeStamp"};
    // Field lists are compared with their order, and that order is not uniform: the switch status
    // and the device id come after timeStamp, while the outside-account forms end with it. Each
    // tag is fixed by the service, so callers pass none.
    const std::vector<Row> rows = {
        {[](auto b) { Manager::requestMyPageCookie("tok", b); },
         "/api/account/unifyLessLoginSafe.do",
         {"accessToken", "timeStamp"},
         "19"},
        {[](auto b) { Manager::setDeviceSwitch(false, "tok", "99", b); },
         "/api/clientSuit/setUserSwitchStatus.do",
         {"accessToken", "userIp", "timeStamp", "status"},
         "10"},
        {[](auto b) { Manager::getDeviceSwitchStatus("tok", "99", b); },
         "/api/clientSuit/querySwitchStatus.do", device, "11"},
        {[](auto b) { Manager::removeDeviceInfo("tok", "dev-1", "99", b); },
         "/api/clientSuit/delUserDeviceInfo.do",
         {"accessToken", "userIp", "timeStamp", "deviceId"},
         "12"},
        {[](auto b) { Manager::removeDevicesInfoParam("tok", "99", b); },
         "/api/clientSuit/delAllUserDeviceInfo.do", device, "13"},
        {[](auto b) { Manager::getUserDevicesInfo("tok", "99", b); },
         "/api/clientSuit/getAllUserDeviceInfo.do", device, "14"},
        {[](auto b) { Manager::weChatTokenVerify("t", "o", "a", b); },
         "/api/clientSuit/weChatTokenVerify.do",
         {"weChatToken", "weChatOpenId", "weChatAppId", "timeStamp"},
         "22"},
        {[](auto b) { Manager::weChatCodeVerify("c", "a", b); },
         "/api/clientSuit/weChatCodeVerify.do",
         {"weChatCode", "weChatAppId", "timeStamp"},
         "23"},
        {[](auto b) { Manager::weChatBindAcc("t", "o", "a", "138", "9", b); },
         "/api/clientSuit/bindWeChatAcc.do",
         {"weChatToken", "weChatOpenId", "weChatAppId", "mobile", "dynamicCheck", "timeStamp"},
         "24"},
        {[](auto b) { Manager::qqTokenVerify("t", b); },
         "/api/clientSuit/qqTokenVerify.do",
         {"qqToken", "timeStamp"},
         "25"},
        {[](auto b) { Manager::qqBindAcc("t", "138", "9", b); },
         "/api/clientSuit/bindQQAcc.do",
         {"qqToken", "mobile", "dynamicCheck", "timeStamp"},
         "26"},
        {[](auto b) { Manager::weiboTokenVerify("t", b); },
         "/api/clientSuit/weiBoTokenVerify.do",
         {"weiBoToken", "timeStamp"},
         "27"},
        {[](auto b) { Manager::weiboBindAcc("t", "138", "9", b); },
         "/api/clientSuit/bindWeiBoAcc.do",
         {"weiBoToken", "mobile", "dynamicCheck", "timeStamp"},
         "28"},
    };
    for (const auto& row : rows) {
        accountSite().clearCalls();
        Answer answer;
        row.send(keep(answer));
        settle();
        ASSERT_EQ(answer.calls, 1) << row.path;
        // The message after << is evaluated only when the check fails, that is when error holds a
        // value, so the dereference is not reached on success.
        EXPECT_FALSE(answer.error) << row.path << ": " << answer.error->msg;
        // The device and outside-account services refuse these made-up tokens with a code of
        // their own; what counts here is that the service read the request.
        EXPECT_NE(answer.result.value("result", "-10001"), "-10001") << row.path;
        EXPECT_EQ(answer.tag, row.tag) << row.path;
        const auto calls = accountSite().calls();
        ASSERT_EQ(calls.size(), 1u) << row.path;
        EXPECT_EQ(calls[0].path, row.path);
        EXPECT_EQ(calls[0].fields, row.fields) << row.path;
        EXPECT_TRUE(calls[0].hasGuid) << row.path;
    }
}

TEST_F(TovraRequestManagerTest, PlainAndOutsideBuiltFormServicesAndTheirFixedFields) {
    startDemo();
    Answer bind, list, update;
    // These two are pending together and may reach the site in either order; the update call
    // starts only after both have settled.
    Manager::bindUserDevice("code-1", keep(bind));
    Manager::getDomailList(keep(list));
    settle();
    Manager::updateHtmlCssFilek(keep(update));
    settle();
    EXPECT_FALSE(bind.error);
    EXPECT_EQ(bind.tag, "");
    ASSERT_FALSE(list.error);
    // The demo's own hosts: the account service's open-API, static-page and web hosts, and the
    // operator's gateway and its trusted raw-socket redirect host, each on its own loopback
    // address.
    EXPECT_EQ(list.result["pageDomainList"],
              nlohmann::json::array({"127.0.0.11", "127.0.0.15", "127.0.0.16"}));
    EXPECT_EQ(list.result["getMobileDomainList"],
              nlohmann::json::array({"127.0.0.14", "127.0.0.19"}));
    EXPECT_EQ(list.result["requestUrl"], TovraSettings::gatewayAddress());
    EXPECT_EQ(TovraSettings::ownWebHosts(),
              (std::vector<std::string>{"127.0.0.11", "127.0.0.15", "127.0.0.16"}));
    EXPECT_EQ(TovraSettings::defaultGetMobileHosts(),
              (std::vector<std::string>{"127.0.0.14", "127.0.0.19"}));
    EXPECT_EQ(TovraSettings::gatewayAddress(),
              demo().site("operatorGateway")->address() + "/openapi/gateway/pe.do");
    ASSERT_FALSE(update.error);
    EXPECT_EQ(update.result["result"], "-9999") << "the demo has nothing newer";
    // The three go out at once, so they may reach the demo in any order: read them in the order
    // they were sent.
    auto calls = accountSite().calls();
    const std::vector<std::string> sentOrder = {"/openapi/gbcs/bindUserDeviceInfo.do",
                                                "/api/tysuit/getDomailList.do",
                                                "/openapi/gbcs/new/updateResource.do"};
    // A call's rank is its index in sentOrder, so updateResource.do gets 2. A path not in the list
    // gets 3, the distance to end(), and sorts last instead of being lost, where the size and path
    // checks catch it.
    const auto rank = [&](const auto& call) {
        return std::find(sentOrder.begin(), sentOrder.end(), call.path) - sentOrder.begin();
    };
    std::stable_sort(calls.begin(), calls.end(),
                     [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].path, "/openapi/gbcs/bindUserDeviceInfo.do");
    EXPECT_EQ(calls[0].clientType, "30300") << "the plain form sets the client type";
    EXPECT_EQ(calls[1].path, "/api/tysuit/getDomailList.do");
    EXPECT_EQ(calls[1].bundleIdentifier, "org.lanqiao.kib");
    EXPECT_EQ(calls[2].path, "/openapi/gbcs/new/updateResource.do");
    EXPECT_EQ(calls[2].fields, (Fields{"deviceId", "extra", "nonce", "resourceType", "sdkVersion",
                                       "timeStamp", "version"}));
    EXPECT_TRUE(calls[2].hasGuid);
}

TEST_F(TovraRequestManagerTest, GatewayCallsGoOnTheSocketOffTheCellularNetworkAndOnTheSessionOnIt) {
    startDemo();
    ASSERT_TRUE(demo().command("sim 13800010001").ok);
    using Gateway = demo::OperatorGatewaySite;
    auto& gateway = static_cast<Gateway&>(*demo().site("operatorGateway"));
    // The last two rows capture these addresses by reference, so they are declared outside the
    // table and outlive both loops.
    const auto retrieval = gateway.address() + Gateway::kPath;
    const auto redirect = gateway.address() + Gateway::kRedirectPath;
    struct Row {
        std::string what;
        std::function<void(TovraResponseBlock)> send;
        std::string method, path, mode;
    };
    // The method column holds what the session sends and is used only in the second loop; off the
    // cellular network a GET is expected for each row. The given-address row passes no parameters
    // and still has to arrive with mode dl.
    const std::vector<Row> rows = {
        {"pre-get-mobile", [](auto b) { Manager::preGetMobileAccessCode("dl", b); }, "POST",
         Gateway::kPath, "dl"},
        {"can-get-mobile", [](auto b) { Manager::canGetMobile(b); }, "POST", Gateway::kPath, "qhx"},
        {"given address", [&](auto b) { Manager::requestNetWithURLStr(retrieval, {}, b); }, "POST",
         Gateway::kPath, "dl"},
        {"redirect", [&](auto b) { Manager::preGetMobileRedirect(redirect, b); }, "GET",
         Gateway::kRedirectPath, ""},
    };
    // On Wi-Fi they go out on the raw socket: a GET of the same address, without headers.
    for (const auto& row : rows) {
        gateway.clearCalls();
        Answer answer;
        row.send(keep(answer));
        settle();
        ASSERT_EQ(answer.calls, 1) << row.what;
        ASSERT_FALSE(answer.error) << row.what << ": " << answer.error->msg;
        EXPECT_EQ(answer.result.value("result", ""), "0") << row.what;
        const auto calls = gateway.calls();
        ASSERT_EQ(calls.size(), 1u) << row.what;
        EXPECT_EQ(calls[0].method, "GET") << row.what;
        EXPECT_EQ(calls[0].path, row.path) << row.what;
        EXPECT_EQ(calls[0].mode, row.mode) << row.what;
        // The missing guid tells the raw socket from the session, which sends one in the second
        // loop.
        EXPECT_FALSE(calls[0].hasGuid) << row.what;
    }

    auto& network = platform::net::NetworkSettings::shared();
    // Only the network changes between the loops: the same rows are sent again, and with Wi-Fi off
    // and 4G on they must take the session. A failed setCellular stops the test, as the rows would
    // then run without the network they are about.
    network.setWiFi(false);
    ASSERT_TRUE(network.setCellular("4G"));
    for (const auto& row : rows) {
        gateway.clearCalls();
        Answer answer;
        row.send(keep(answer));
        settle();
        ASSERT_EQ(answer.calls, 1) << row.what;
        EXPECT_FALSE(answer.error) << row.what;
        EXPECT_EQ(answer.result.value("result", ""), "0") << row.what;
        EXPECT_EQ(answer.tag, "") << row.what;
        const auto calls = gateway.calls();
        ASSERT_EQ(calls.size(), 1u) << row.what;
        EXPECT_EQ(calls[0].method, row.method) << row.what;
        EXPECT_EQ(calls[0].path, row.path) << row.what;
        EXPECT_EQ(calls[0].mode, row.mode) << row.what;
        EXPECT_TRUE(calls[0].hasGuid) << row.what;
    }
}

TEST_F(TovraRequestManagerTest, WithoutNetworkTheGenericRequestFailsAtOnceWithTheCallersTag) {
    startDemo();
    platform::net::NetworkSettings::shared().switchAllOff();
    Answer answer;
    Manager::requestWithBaseURL(TovraSettings::openApiAddress() + "/api/demo/echo.do", {}, "POST",
                                true, "mine", keep(answer));
    ASSERT_EQ(answer.calls, 1) << "called before the operation returns";
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->code, -899401);
    EXPECT_EQ(answer.error->domain, "connection_error");
    EXPECT_EQ(answer.error->msg, "网络连接错误");
    EXPECT_EQ(answer.tag, "mine");
    Answer weibo;
    // A service with a tag of its own reports that tag on the immediate failure too, so a caller
    // can tell which request failed.
    Manager::weiboTokenVerify("t", keep(weibo));
    EXPECT_EQ(weibo.tag, "27");
    settle();
    EXPECT_TRUE(accountSite().calls().empty());
}

TEST_F(TovraRequestManagerTest, AnswersAreReadWhateverTheirStatus) {
    startDemo();
    struct Row {
        const char* what;
        gateway::test::CannedSite::Answer canned;
        std::optional<nlohmann::json> result;
    };
    // What decides is the body, not the status: a 500 with a JSON object is a normal answer. An
    // array passes as well, but 7 is valid JSON and still refused. A jsonp text is not unpacked;
    // it goes whole into jsonpStr with msg success and result 0 added, and a blank in front of it
    // already makes it unreadable.
    const std::vector<Row> rows = {
        {"object", {R"({"result":"0"})"}, nlohmann::json{{"result", "0"}}},
        {"array", {"[1,2]"}, nlohmann::json::array({1, 2})},
        {"500 with JSON",
         {R"({"result":"-5"})", "application/json", 500},
         nlohmann::json{{"result", "-5"}}},
        {"jsonp",
         {"jsonpCallback({\"a\":1})"},
         nlohmann::json{
             {"jsonpStr", "jsonpCallback({\"a\":1})"}, {"msg", "success"}, {"result", "0"}}},
        {"blank before jsonp", {" jsonp(1)"}, std::nullopt},
        {"empty", {""}, std::nullopt},
        {"truncated", {R"({"result":)"}, std::nullopt},
        {"not UTF-8", {"{\"a\":\"\xFF\"}"}, std::nullopt},
        {"a number", {"7"}, std::nullopt},
    };
    for (const auto& row : rows) {
        canned->answer("/a", row.canned);
        Answer answer;
        Manager::requestWithBaseURL(canned->address() + "/a", {}, "GET", false, "t", keep(answer));
        settle();
        ASSERT_EQ(answer.calls, 1) << row.what;
        EXPECT_EQ(answer.tag, "t") << row.what;
        if (row.result) {
            EXPECT_FALSE(answer.error) << row.what;
            EXPECT_EQ(answer.result, *row.result) << row.what;
        } else {
            ASSERT_TRUE(answer.error) << row.what;
            // Each unreadable body in the table gives the same code, whatever is wrong with it,
            // and it differs from the -899401 of a missing network.
            EXPECT_EQ(answer.error->code, -899406) << row.what;
        }
    }
}

TEST_F(TovraRequestManagerTest, ASignThatDoesNotCheckOutIsRefusedByTheService) {
    startDemo();
    // Set after startDemo(), so that it takes the place of the secret the module was started with.
    // The service goes on checking with its own, and the two signatures no longer agree.
    TovraGlobalDataManager::sharedAppKey()->setAppSecret("not-the-secret");
    Answer answer;
    Manager::qqTokenVerify("t", keep(answer));
    settle();
    EXPECT_EQ(answer.result.value("result", ""), "-10001");
    // The refused request leaves no entry, which makes a recorded call to a signed service a sign
    // that it got past this check.
    EXPECT_TRUE(accountSite().calls().empty());
}

}  // namespace

namespace {

// The demo's certificate names 127.0.0.11 as an IPv4 address; the same server reached through
// its IPv6-mapped form is a host the certificate does not name.
TEST_F(TovraRequestManagerTest, AServerWhoseCertificateDoesNotNameTheHostIsRefused) {
    startDemo();
    const auto port = std::to_string(demo().port("account"));
    Answer named, wrongHost, untrusted;
    Manager::requestWithBaseURL("https://127.0.0.11:" + port + "/api/demo/echo.do", {}, "POST",
                                true, "t", keep(named));
    // An IPv6 address needs brackets in a URL, or its colons would be read as the port separator.
    // The address maps to the same IPv4 listener, so the server is still reached and it is the
    // name check that has to fail.
    Manager::requestWithBaseURL("https://[::ffff:127.0.0.11]:" + port + "/api/demo/echo.do", {},
                                "POST", true, "t", keep(wrongHost));
    settle();
    EXPECT_FALSE(named.error);
    ASSERT_TRUE(wrongHost.error);
    EXPECT_EQ(wrongHost.error->domain, "NSURLErrorDomain");
    // Two codes are accepted because a failed TLS handshake may be reported in general (-1200) or
    // as an untrusted certificate (-1202).
    EXPECT_TRUE(wrongHost.error->code == -1200 || wrongHost.error->code == -1202)
        << wrongHost.error->code << " " << wrongHost.error->msg;
    // Without the demo's CA its certificate is one no trusted authority signed.
    platform::Settings::shared().set("net.trustedCAFile", "");
    // The shared instances used for the first two requests are dropped so that the changed setting
    // is read afresh. The module's own shared data goes with them, which is why setUpModule() has
    // to run before the next request.
    platform::SharedInstances::resetAll();
    setUpModule();
    Manager::requestWithBaseURL("https://127.0.0.11:" + port + "/api/demo/echo.do", {}, "POST",
                                true, "t", keep(untrusted));
    settle();
    ASSERT_TRUE(untrusted.error);
    EXPECT_TRUE(untrusted.error->code == -1200 || untrusted.error->code == -1202)
        << untrusted.error->code << " " << untrusted.error->msg;
    // The one call is the named host's. A refused certificate ends the connection before any HTTP
    // is sent, so the other two requests never reach the path.
    EXPECT_EQ(accountSite().callCount("/api/demo/echo.do"), 1u);
}

}  // namespace
