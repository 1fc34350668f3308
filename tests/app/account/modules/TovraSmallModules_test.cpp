// The facade's device second-verification and outside-account operations against the demo
// account service: what they send, how answers become one callback, and the response log.

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "account/Tovra.h"
#include "account/chain/TovraResponseLog.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkSettings.h"
#include "tests/app/account/support/AccountServiceFixture.h"

namespace {

using Json = nlohmann::json;
// The log upload goes to the same demo service as the operations themselves, so its path is needed
// both to count the uploads and to keep them out of requests().
constexpr const char* kResponseLog = "/api/clientSuit/uploadResponseLog.do";

// What one operation gave back. Both callbacks raise the same counter, so a second callback, or
// one of each kind, shows as 2 even where the later value has overwritten the earlier one; 0 means
// neither has run yet.
struct Outcome {
    std::optional<Json> success;
    std::optional<TovraError> failure;
    int calls = 0;
};

// A test calls startDemo(), then init(), then run() once for each operation, and at the end
// compares what the service recorded. The first two are not in a SetUp because one test needs the
// state before initialisation.
class TovraSmallModulesTest : public account::test::AccountServiceFixture {
  protected:
    // The callback keeps a reference to out, not a copy, so the Outcome must live until the
    // callback has run. The same holds for failure().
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
    // Settling first lets the work that initialisation started come to its end, and only then are
    // the recorded calls cleared. In the other order a late request would be counted as one of the
    // operation under test.
    void init() {
        Tovra::initWithSelfKey(clientKey, clientSecret, "岚桥学苑");
        settle();
        accountSite().clearCalls();
    }
    // A refused command is reported with EXPECT, not ASSERT, because a gtest ASSERT can only stand
    // in a function that returns void. The test therefore goes on with the refusal's text.
    std::string demoText(const std::string& line) {
        const auto result = demo().command(line);
        EXPECT_TRUE(result.ok) << line << ": " << result.text;
        return result.text;
    }
    // Runs one operation to its end and checks the one callback it gave.
    template <typename Operation>
    Outcome run(Operation operation) {
        Outcome out;
        operation(success(out), failure(out));
        // An answer's callback waits for the main loop, so calls would still be 0 without this. It
        // must also come before the return, since the callbacks refer to the local Outcome.
        settle();
        EXPECT_EQ(out.calls, 1);
        return out;
    }
    // The paths and tags the demo received, the response logs left out.
    std::vector<std::string> requests() {
        std::vector<std::string> lines;
        for (const auto& call : accountSite().calls()) {
            // The uploads fall between the operations' own requests and would break up the
            // sequence that the tests compare. A kept line is the path, a space and the tag, such
            // as "/api/clientSuit/querySwitchStatus.do 11".
            if (call.path != kResponseLog) lines.push_back(call.path + " " + call.tag);
        }
        return lines;
    }
};

using Success = Tovra::Success;
using Failure = Tovra::Failure;

TEST_F(TovraSmallModulesTest, BeforeInitialisationEachOperationFailsAtOnceAndSendsNothing) {
    // The service runs although nothing should reach it, so that a request sent by mistake is
    // recorded and fails the check for no calls at the end.
    startDemo();
    // Naming Success and Failure in the function type fixes the auto parameters of the lambdas, so
    // operations with different arguments fit in one table. The argument texts don't matter, as
    // each row must fail with the same code and message.
    const std::vector<std::pair<const char*, std::function<void(Success, Failure)>>> rows = {
        {"loadUuid", [](auto s, auto f) { Tovra::loadUuid("u", "t", nullptr, s, f); }},
        {"openMyPage", [](auto s, auto f) { Tovra::openMyPage("t", nullptr, s, f); }},
        {"getMyPageCookie", [](auto s, auto f) { Tovra::getMyPageCookie("t", s, f); }},
        {"setDeviceSwitch", [](auto s, auto f) { Tovra::setDeviceSwitch(true, "t", s, f); }},
        {"getDeviceSwitchStatus", [](auto s, auto f) { Tovra::getDeviceSwitchStatus("t", s, f); }},
        {"removeDeviceInfo", [](auto s, auto f) { Tovra::removeDeviceInfo("d", "t", s, f); }},
        {"removeDevicesInfo", [](auto s, auto f) { Tovra::removeDevicesInfo("t", s, f); }},
        {"getUserDevicesInfo", [](auto s, auto f) { Tovra::getUserDevicesInfo("t", s, f); }},
        {"weChatTokenVerify",
         [](auto s, auto f) { Tovra::weChatTokenVerify("t", "o", "a", s, f); }},
        {"weChatCodeVerify", [](auto s, auto f) { Tovra::weChatCodeVerify("c", "a", s, f); }},
        {"weChatBindAcc",
         [](auto s, auto f) { Tovra::weChatBindAcc("t", "o", "a", "138", "1", s, f); }},
        {"qqTokenVerify", [](auto s, auto f) { Tovra::qqTokenVerify("t", s, f); }},
        {"qqBindAcc", [](auto s, auto f) { Tovra::qqBindAcc("t", "138", "1", s, f); }},
        {"weiboTokenVerify", [](auto s, auto f) { Tovra::weiboTokenVerify("t", s, f); }},
        {"weiboBindAcc", [](auto s, auto f) { Tovra::weiboBindAcc("t", "138", "1", s, f); }},
    };
    // If the bridge were already initialised, the rows would test something else, so the test
    // stops here instead of reporting a failure for each row.
    ASSERT_FALSE(TovraCryptoBridge::isInitialised());
    for (const auto& [name, operation] : rows) {
        Outcome out;
        operation(success(out), failure(out));
        // Before the operation returned, on the calling thread.
        ASSERT_EQ(out.calls, 1) << name;
        // One call could also have been a success, so the failure is checked before its code and
        // message are read.
        ASSERT_TRUE(out.failure) << name;
        EXPECT_EQ(out.failure->code, -899420) << name;
        EXPECT_EQ(out.failure->msg, "请先调用SDK初始化接口") << name;
    }
    // Work that an operation had queued would only run now, so the check for no calls covers late
    // requests as well as immediate ones.
    settle();
    EXPECT_TRUE(accountSite().calls().empty());
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn()) << "QR login did not start";
}

// The answers are made by hand and given straight to the block that outcomeThenLog returns, so the
// one request that can reach the service here is the log upload.
TEST_F(TovraSmallModulesTest, AnswersBecomeOneCallbackByTheStrictReadingAndLogOnlyWithAnAnswer) {
    startDemo();
    init();
    const Json withTime = {{"result", 7}, {"msg", "x"}};
    struct Row {
        const char* what;
        Json answer;
        std::optional<TovraError> error;
        std::int64_t code;  // 0 for success
        bool logged;
    };
    TovraError transport(-1001, "超时");
    // A result of 0, as text or as a number, is success, and another number becomes the failure's
    // code, as 7 does. An object with no result, or with one that has no digits, gives -98760.
    // Without an object, a transport error keeps its own code, here -1001, and no error at all
    // gives -899406. The rows with an object are the logged ones.
    const std::vector<Row> rows = {
        {"text 0", {{"result", "0"}, {"status", "TRUE"}}, std::nullopt, 0, true},
        {"number 0", {{"result", 0}}, std::nullopt, 0, true},
        {"7 with msg", withTime, std::nullopt, 7, true},
        {"no result", {{"msg", "x"}}, std::nullopt, -98760, true},
        // Text without digits is no result of 0: it fails like an unreadable one.
        {"no digits", {{"result", "abc"}}, std::nullopt, -98760, true},
        {"neither", Json(), std::nullopt, -899406, false},
        {"transport", Json(), transport, -1001, false},
    };
    for (const auto& row : rows) {
        // Each row starts from no recorded calls, so the upload count at its end, 1 or 0, belongs
        // to that row alone.
        accountSite().clearCalls();
        Outcome out;
        auto block = TovraResponseLog::outcomeThenLog(success(out), failure(out));
        block(row.answer, "", Json{{"url", TovraSettings::openApiAddress() + "/api/x.do?q=1"}},
              row.error, "11");
        // The failure before initialisation comes inside the call, but this callback is queued: 0
        // calls right after the block, 1 after settle().
        EXPECT_EQ(out.calls, 0) << row.what << ": the callback waits for the main loop";
        settle();
        ASSERT_EQ(out.calls, 1) << row.what;
        if (row.code == 0) {
            ASSERT_TRUE(out.success) << row.what;
            EXPECT_EQ(*out.success, row.answer) << row.what << ": the whole answer";
        } else {
            ASSERT_TRUE(out.failure) << row.what;
            EXPECT_EQ(out.failure->code, row.code) << row.what;
            // A failure carries the whole answer in userInfo, so the host can still read fields
            // beyond the code and message. The last two rows have no answer to compare.
            if (row.answer.is_object()) EXPECT_EQ(out.failure->userInfo, row.answer) << row.what;
        }
        EXPECT_EQ(accountSite().callCount(kResponseLog), row.logged ? 1u : 0u) << row.what;
    }
    // The address is cut at the question mark, while scheme, host and path stay.
    EXPECT_EQ(TovraResponseLog::actionOf(Json{{"url", "https://h/p.do?a=1"}}), "https://h/p.do");
    EXPECT_EQ(TovraResponseLog::actionOf(Json()), "") << "no response, no address";
}

// The steps build on each other and can't be reordered: the switch is turned on and read back, the
// two devices are listed, one is removed twice, then the rest are removed, and only then is the
// list empty.
TEST_F(TovraSmallModulesTest, TheDeviceSettingsOfAnAccessTokensAccount) {
    startDemo();
    init();
    const auto token = demoText("account token zhangwei");
    const auto on = run([&](auto s, auto f) { Tovra::setDeviceSwitch(true, token, s, f); });
    ASSERT_TRUE(on.success) << on.failure->msg;
    const auto state = run([&](auto s, auto f) { Tovra::getDeviceSwitchStatus(token, s, f); });
    ASSERT_TRUE(state.success);
    EXPECT_EQ(state.success->value("status", ""), "TRUE") << "\"status\" went as \"TRUE\"";
    const auto list = run([&](auto s, auto f) { Tovra::getUserDevicesInfo(token, s, f); });
    ASSERT_TRUE(list.success);
    ASSERT_EQ((*list.success)["devices"].size(), 2u) << "the service's fields reach the host";
    const auto one =
        run([&](auto s, auto f) { Tovra::removeDeviceInfo("dev-iphone-01", token, s, f); });
    EXPECT_TRUE(one.success);
    // The first call has already removed this device, so the service answers with an error of its
    // own, and its code and text reach the host unchanged.
    const auto again =
        run([&](auto s, auto f) { Tovra::removeDeviceInfo("dev-iphone-01", token, s, f); });
    ASSERT_TRUE(again.failure);
    EXPECT_EQ(again.failure->code, -20003);
    EXPECT_EQ(again.failure->msg, "设备不存在");
    const auto all = run([&](auto s, auto f) { Tovra::removeDevicesInfo(token, s, f); });
    EXPECT_TRUE(all.success);
    const auto off = run([&](auto s, auto f) { Tovra::setDeviceSwitch(false, token, s, f); });
    // The new state is read from the setter's own answer here, whereas turning the switch on was
    // confirmed by a separate query.
    EXPECT_EQ(off.success.value_or(Json()).value("status", ""), "FALSE");
    const auto empty = run([&](auto s, auto f) { Tovra::getUserDevicesInfo(token, s, f); });
    ASSERT_TRUE(empty.success);
    EXPECT_TRUE((*empty.success)["devices"].empty());
    // The empty token is not held back on the device: the request goes out, as the last line of
    // the expected list shows, and the refusal is the service's answer.
    const auto stranger = run([](auto s, auto f) { Tovra::getDeviceSwitchStatus("", s, f); });
    ASSERT_TRUE(stranger.failure) << "an empty token names no account";
    EXPECT_EQ(stranger.failure->code, -20001);
    // Refused requests are in the list too. The tag belongs to the operation, not to its arguments
    // or outcome: both removals of the one device carry 12, and switching on and off both carry
    // 10.
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              "/api/clientSuit/setUserSwitchStatus.do 10",
                              "/api/clientSuit/querySwitchStatus.do 11",
                              "/api/clientSuit/getAllUserDeviceInfo.do 14",
                              "/api/clientSuit/delUserDeviceInfo.do 12",
                              "/api/clientSuit/delUserDeviceInfo.do 12",
                              "/api/clientSuit/delAllUserDeviceInfo.do 13",
                              "/api/clientSuit/setUserSwitchStatus.do 10",
                              "/api/clientSuit/getAllUserDeviceInfo.do 14",
                              "/api/clientSuit/querySwitchStatus.do 11",
                          }));
    // The nine requests above give nine uploads, because the refusals -20003 and -20001 are
    // answers as well.
    EXPECT_EQ(accountSite().callCount(kResponseLog), 9u) << "one log per answer";
}

TEST_F(TovraSmallModulesTest, OutsideAccountsVerifyAndBindWithTheDemoSmsCode) {
    startDemo();
    init();
    const auto weChat = run([](auto s, auto f) {
        Tovra::weChatTokenVerify("wx-token-zhangwei", "wx-open-zhangwei", "wx-demo-app", s, f);
    });
    ASSERT_TRUE(weChat.success);
    EXPECT_FALSE(weChat.success->value("accessToken", "").empty());
    const auto code = run(
        [](auto s, auto f) { Tovra::weChatCodeVerify("wx-code-zhangwei", "wx-demo-app", s, f); });
    EXPECT_TRUE(code.success);
    const auto bad = run([](auto s, auto f) { Tovra::weiboTokenVerify("nonsense", s, f); });
    ASSERT_TRUE(bad.failure);
    EXPECT_EQ(bad.failure->code, -20011);
    EXPECT_EQ(bad.failure->msg, "第三方令牌无效");

    // This token is known to the service but has no account yet, which gives -20012, unlike the
    // -20011 for the unknown token above. The same token is bound further down, so the last
    // verification can show the change.
    const auto unbound = run([](auto s, auto f) { Tovra::qqTokenVerify("qq-token-new", s, f); });
    ASSERT_TRUE(unbound.failure);
    EXPECT_EQ(unbound.failure->code, -20012);
    const auto noCode =
        run([](auto s, auto f) { Tovra::qqBindAcc("qq-token-new", "13800010001", "", s, f); });
    ASSERT_TRUE(noCode.failure) << "an empty SMS code still goes, as the empty text";
    EXPECT_EQ(noCode.failure->code, -1003);
    // The demo has to issue a code for this number before the binding can succeed; the next
    // command lists the issued codes.
    demoText("account sms 13800010001");
    const auto codes = demoText("account codes");
    // The code is the six characters after the first space, so a listing that starts "13800010001
    // 123456" gives "123456". Only the first code listed is read.
    const auto sms = codes.substr(codes.find(' ') + 1, 6);
    const auto bound =
        run([&](auto s, auto f) { Tovra::qqBindAcc("qq-token-new", "13800010001", sms, s, f); });
    EXPECT_TRUE(bound.success);
    const auto verified = run([](auto s, auto f) { Tovra::qqTokenVerify("qq-token-new", s, f); });
    EXPECT_TRUE(verified.success) << "bound now";
    // The attempt without a code counts as a request, so bindQQAcc appears twice.
    EXPECT_EQ(requests(), (std::vector<std::string>{
                              "/api/clientSuit/weChatTokenVerify.do 22",
                              "/api/clientSuit/weChatCodeVerify.do 23",
                              "/api/clientSuit/weiBoTokenVerify.do 27",
                              "/api/clientSuit/qqTokenVerify.do 25",
                              "/api/clientSuit/bindQQAcc.do 26",
                              "/api/clientSuit/bindQQAcc.do 26",
                              "/api/clientSuit/qqTokenVerify.do 25",
                          }));
}

TEST_F(TovraSmallModulesTest, WithoutNetworkTheTransportErrorAndNoLog) {
    startDemo();
    init();
    auto& network = platform::net::NetworkSettings::shared();
    // The network goes off only after initialisation has finished with it on, so the failure
    // belongs to the operation alone.
    network.setWiFi(false);
    const auto out =
        run([](auto s, auto f) { Tovra::weiboBindAcc("wb-token-new", "1", "2", s, f); });
    ASSERT_TRUE(out.failure);
    EXPECT_EQ(out.failure->domain, "connection_error");
    EXPECT_EQ(out.failure->code, -899401);
    // The calls are read unfiltered here, so this also shows that no log was uploaded.
    EXPECT_TRUE(accountSite().calls().empty());
}

// The device setting is asked first on purpose: the outside account's refusal renews the clock,
// and after that a device request would no longer carry a stale time.
TEST_F(TovraSmallModulesTest, AStaleTimeIsRenewedByTheOutsideAccountsFixNotByTheDeviceSettings) {
    startDemo();
    init();
    const auto token = demoText("account token zhangwei");
    const auto serviceNow = std::stoll(TovraTimeStamp::getDeviceTimeStamp());
    // Times are in milliseconds, so 3600 * 1000 puts the module's clock one hour ahead of the
    // device's time, which stands for the service's time here.
    const auto skewed = serviceNow + 3600 * 1000;
    TovraUtil::setTimeStamp(skewed);
    const auto device = run([&](auto s, auto f) { Tovra::getDeviceSwitchStatus(token, s, f); });
    ASSERT_TRUE(device.failure);
    EXPECT_EQ(device.failure->code, -9999);
    EXPECT_TRUE(device.failure->userInfo.contains("timeStamp"));
    // The clock runs on during the test, so 5 seconds of difference are allowed. The stale and the
    // right time lie 3,600,000 ms apart, so the allowance can't confuse them.
    EXPECT_NEAR(std::stoll(TovraUtil::getTimeStamp()), skewed, 5000) << "left alone";
    // The operation that renews the clock still fails itself and is not sent again for the host,
    // which has to call it once more, as the last step does.
    const auto outside = run([](auto s, auto f) { Tovra::qqTokenVerify("qq-token-lina", s, f); });
    ASSERT_TRUE(outside.failure);
    EXPECT_EQ(outside.failure->code, -9999);
    EXPECT_NEAR(std::stoll(TovraUtil::getTimeStamp()), serviceNow, 5000) << "renewed";
    const auto again = run([](auto s, auto f) { Tovra::qqTokenVerify("qq-token-lina", s, f); });
    EXPECT_TRUE(again.success) << "the renewed clock is accepted";
}

TEST_F(TovraSmallModulesTest, EachOperationRenewsTheClockOnlyForTheCodesOfItsOwnTimeFix) {
    startDemo();
    init();
    const auto token = demoText("account token zhangwei");
    enum class Fix { Login, Service };  // -30001 and -10009; -9999
    // The path tells the demo where to give the prepared answer. openMyPage and getMyPageCookie
    // share one, so an answer is prepared anew before each run.
    const std::vector<
        std::tuple<const char*, const char*, Fix, std::function<void(Success, Failure)>>>
        rows = {
            {"setDeviceSwitch", "/api/clientSuit/setUserSwitchStatus.do", Fix::Login,
             [&](auto s, auto f) { Tovra::setDeviceSwitch(true, token, s, f); }},
            {"getDeviceSwitchStatus", "/api/clientSuit/querySwitchStatus.do", Fix::Login,
             [&](auto s, auto f) { Tovra::getDeviceSwitchStatus(token, s, f); }},
            {"removeDeviceInfo", "/api/clientSuit/delUserDeviceInfo.do", Fix::Login,
             [&](auto s, auto f) { Tovra::removeDeviceInfo("dev-iphone-01", token, s, f); }},
            {"removeDevicesInfo", "/api/clientSuit/delAllUserDeviceInfo.do", Fix::Login,
             [&](auto s, auto f) { Tovra::removeDevicesInfo(token, s, f); }},
            {"getUserDevicesInfo", "/api/clientSuit/getAllUserDeviceInfo.do", Fix::Login,
             [&](auto s, auto f) { Tovra::getUserDevicesInfo(token, s, f); }},
            {"openMyPage", "/api/account/unifyLessLoginSafe.do", Fix::Service,
             [&](auto s, auto f) { Tovra::openMyPage(token, nullptr, s, f); }},
            {"getMyPageCookie", "/api/account/unifyLessLoginSafe.do", Fix::Service,
             [&](auto s, auto f) { Tovra::getMyPageCookie(token, s, f); }},
            {"weChatTokenVerify", "/api/clientSuit/weChatTokenVerify.do", Fix::Service,
             [](auto s, auto f) { Tovra::weChatTokenVerify("t", "o", "a", s, f); }},
            {"weChatCodeVerify", "/api/clientSuit/weChatCodeVerify.do", Fix::Service,
             [](auto s, auto f) { Tovra::weChatCodeVerify("c", "a", s, f); }},
            {"weChatBindAcc", "/api/clientSuit/bindWeChatAcc.do", Fix::Service,
             [](auto s, auto f) { Tovra::weChatBindAcc("t", "o", "a", "138", "1", s, f); }},
            {"qqTokenVerify", "/api/clientSuit/qqTokenVerify.do", Fix::Service,
             [](auto s, auto f) { Tovra::qqTokenVerify("t", s, f); }},
            {"qqBindAcc", "/api/clientSuit/bindQQAcc.do", Fix::Service,
             [](auto s, auto f) { Tovra::qqBindAcc("t", "138", "1", s, f); }},
            {"weiboTokenVerify", "/api/clientSuit/weiBoTokenVerify.do", Fix::Service,
             [](auto s, auto f) { Tovra::weiboTokenVerify("t", s, f); }},
            {"weiboBindAcc", "/api/clientSuit/bindWeiBoAcc.do", Fix::Service,
             [](auto s, auto f) { Tovra::weiboBindAcc("t", "138", "1", s, f); }},
        };
    for (const auto& [name, path, fix, operation] : rows) {
        // Each operation gets both codes, and exactly one of them may renew the clock. For
        // qqTokenVerify, -30001 must leave the clock an hour ahead and -9999 must bring it back to
        // the service's time.
        for (const auto& [code, renews] :
             {std::pair{"-30001", fix == Fix::Login}, std::pair{"-9999", fix == Fix::Service}}) {
            // Both times are taken afresh in each round, because the round before may have renewed
            // the clock and the device's time has moved on.
            const auto serviceNow = std::stoll(TovraTimeStamp::getDeviceTimeStamp());
            const auto skewed = serviceNow + 3600 * 1000;
            TovraUtil::setTimeStamp(skewed);
            // The prepared answer carries the right time in timeStamp, so a renewed clock lands an
            // hour away from one that was left alone.
            demoText(std::string("account answer ") + path + " {\"result\":\"" + code +
                     "\",\"msg\":\"时间不符\",\"timeStamp\":\"" + std::to_string(serviceNow) +
                     "\"}");
            const auto out = run(operation);
            const std::string what = std::string(name) + " " + code;
            ASSERT_TRUE(out.failure) << what;
            EXPECT_EQ(out.failure->code, std::stoll(code)) << what << ": handed on unchanged";
            EXPECT_NEAR(std::stoll(TovraUtil::getTimeStamp()), renews ? serviceNow : skewed, 5000)
                << what << (renews ? ": renewed" : ": left alone");
        }
    }
}

}  // namespace
