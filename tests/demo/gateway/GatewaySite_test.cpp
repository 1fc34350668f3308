/*
 * Tests the gateway over real HTTP: a client trades an encrypted time token for a session key,
 * then signs service calls with that key. Problems with the token or key end in HTTP 401, while a
 * wrong sign, application id, service or body comes back as HTTP 200 with a code in the envelope's
 * header. Answers come from the demo data files unless a test has installed its own, and a
 * recorder and a gate let tests inspect or hold calls. Time moves only when a test advances the
 * fixture's clock, so limits can be checked exactly.
 */
#include "demo/gateway/GatewaySite.h"

#include <thread>

#include "demo/DemoFixture.h"

namespace demo::test {
namespace {

class GatewayTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
    GatewaySite& gateway() { return server_->gateway(); }
};

TEST_F(GatewayTest, IssuesAFreshKeyForAGoodTokenAndRemembersItForTheUser) {
    std::string first = fetchSessionKey("10001");
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(server_->context().sessions.currentKey("10001"), first);
    // One millisecond passes between the two requests; the second key must differ from the first
    // and take its place as the user's current key.
    clock_.advance(0.001);
    std::string second = fetchSessionKey("10001");
    EXPECT_NE(second, first);
    EXPECT_EQ(server_->context().sessions.currentKey("10001"), second);
    // The first key still works: calls signed with it may still be on their way.
    EXPECT_EQ(server_->context().sessions.userOf(first), "10001");
}

TEST_F(GatewayTest, RefusesMalformedAndStaleTokens) {
    // Tokens may be off by up to about five minutes either way: 300001 ms is refused and 299999 ms
    // accepted on both sides. The exact limit of 300000 is left untested.
    const long long now = nowMillis();
    std::string good = tokenFor(std::to_string(now));
    std::string upper = good;
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Each case spoils one property of an otherwise good request. The default appId lets all but
    // the last case leave it out.
    struct Case {
        const char* what;
        std::string token;
        std::string appId = "60001";
    } cases[] = {
        {"not hex", "zz" + good.substr(2)},
        {"upper-case hex", upper},
        {"odd length", good.substr(1)},
        {"one block short", good.substr(0, 16)},
        {"another key", tokenFor(std::to_string(now), "otherkey")},
        {"not digits", tokenFor("17000000000x0")},
        {"empty time", tokenFor("")},
        {"too far back", tokenFor(std::to_string(now - 300001))},
        {"too far ahead", tokenFor(std::to_string(now + 300001))},
        {"unknown application", good, "60002"},
    };
    for (const auto& c : cases) {
        auto res = askSessionKey("10001", c.token, c.appId);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, 401) << c.what;
    }
    // None of the refused requests may leave a session behind for the user.
    EXPECT_FALSE(server_->context().sessions.currentKey("10001").has_value());
    for (long long skew : {-299999LL, 299999LL}) {
        auto res = askSessionKey("10001", tokenFor(std::to_string(now + skew)));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200) << skew;
    }
}

TEST_F(GatewayTest, SignedCallGetsTheDemoPayloadInTheEnvelope) {
    std::string key = fetchSessionKey("10001");
    std::string body = R"(["10001",{"page_size":20,"current_page":1,"total_size":null}])";
    auto res = call(key, "kib.class.list_nocount", body);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    auto envelope = parsed(res);
    const auto& header = envelope["header"];
    EXPECT_EQ(header["message_code"], 10000);
    EXPECT_EQ(header["description"], "成功");
    // The envelope carries the application ids as numbers, whereas the recorder below keeps the
    // target as text.
    EXPECT_EQ(header["destination"]["target"], 60001);
    EXPECT_EQ(header["destination"]["source"], 60001);
    EXPECT_EQ(header["destination"]["service"], "kib.class.list_nocount");
    // An exact match is possible only because the demo's clock stands still between the call and
    // this check.
    EXPECT_EQ(header["timestamp"], nowMillis());
    EXPECT_TRUE(header["messageId"].is_string());
    EXPECT_EQ(envelope["body"]["payload"]["items"][0]["class_id"], "c1001");

    auto calls = gateway().recorder().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].userId, "10001");
    EXPECT_EQ(calls[0].service, "kib.class.list_nocount");
    EXPECT_EQ(calls[0].target, "60001");
    // The recorder keeps the body as sent as well as its parsed form; the sign covers the exact
    // text, so the two are not interchangeable.
    EXPECT_EQ(calls[0].body, body);
    EXPECT_EQ(calls[0].bodyJson, nlohmann::json::parse(body));
    // Header names are recorded in lower case, so look them up that way.
    EXPECT_EQ(calls[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(calls[0].messageCode, 10000);
}

TEST_F(GatewayTest, WrongSignsGetTheSignErrorEnvelope) {
    std::string key = fetchSessionKey("10001");
    std::string body = R"(["10001","c1001"])";
    // The sign is made from the original body. The white space case parses to the same JSON as
    // that body, yet must fail because its bytes differ.
    struct Case {
        const char* what;
        std::string path;
        std::string body;
    } cases[] = {
        {"tampered body", callPath(key, "kib.signup.varicode", signOf(body, key)),
         R"(["10001","c1002"])"},
        {"extra white space", callPath(key, "kib.signup.varicode", signOf(body, key)),
         R"(["10001", "c1001"])"},
        {"upper-case sign",
         [&] {
             // The lambda is called on the spot, so the altered sign is built inside the table.
             std::string sign = signOf(body, key);
             for (auto& c : sign)
                 c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return callPath(key, "kib.signup.varicode", sign);
         }(),
         body},
        {"no sign", callPath(key, "kib.signup.varicode", "x"), body},
    };
    for (const auto& c : cases) {
        auto res = client("gateway").Post(c.path, c.body, "application/json");
        ASSERT_TRUE(res) << c.what;
        // A wrong sign is an application error: the HTTP status stays 200 and only the envelope
        // tells of it.
        EXPECT_EQ(res->status, 200) << c.what;
        auto envelope = parsed(res);
        EXPECT_EQ(envelope["header"]["message_code"], 10003) << c.what;
        EXPECT_EQ(envelope["header"]["description"], "签名错误") << c.what;
        EXPECT_TRUE(envelope["body"]["payload"].is_null()) << c.what;
    }
}

TEST_F(GatewayTest, UnknownOrExpiredKeysGet401) {
    std::string body = "[]";
    // The key has the right form, 32 hex digits, but was never issued.
    auto unknown = call("0123456789abcdef0123456789abcdef", "kib.class.list", body);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 401);

    std::string key = fetchSessionKey("10001");
    // A key lives for 28800 seconds, or eight hours, and still works at exactly that age. The
    // successful call does not extend its life, as one more second is enough for a 401.
    clock_.advance(28800);
    auto res = call(key, "kib.class.list", body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    clock_.advance(1);
    res = call(key, "kib.class.list", body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);

    // The earlier key has already run out, so a fresh one is needed to show that the command ends
    // a live session.
    key = fetchSessionKey("10001");
    EXPECT_TRUE(server_->command("sessions expire").ok);
    res = call(key, "kib.class.list", body);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 401);

    auto calls = gateway().recorder().calls();
    // Refused calls are recorded too: the unknown key, the call at the age limit, the one a second
    // later and the one after the command.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].httpStatus, 401);
    // An unknown key leads to no user, so the recorded id is empty.
    EXPECT_EQ(calls[0].userId, "");
}

TEST_F(GatewayTest, DataFileAnswersByMatchingTheFirstArguments) {
    std::string key = fetchSessionKey("10001");
    // The varicode rows show the matching: "anyone" passes because the first argument is not
    // compared, and the extra 3 is ignored, but a list too short to hold the class id gets the
    // same 20001 as an unknown class. A payload written as {"4821"} is a JSON array with one
    // element.
    struct Case {
        std::string service;
        std::string body;
        long long code;
        nlohmann::json payload;
    } cases[] = {
        {"kib.signup.varicode", R"(["10001","c1001"])", 10000, {"4821"}},
        {"kib.signup.varicode", R"(["anyone","c1002",3])", 10000, {"7350"}},
        {"kib.signup.varicode", R"(["10001","c9999"])", 20001, nullptr},
        {"kib.signup.varicode", R"(["10001"])", 20001, nullptr},
        {"kib.no.such.service", R"([])", 10004, nullptr},
        {"..users", R"([])", 10004, nullptr},
        {"kib.class.list", "not json", 10005, nullptr},
    };
    for (const auto& c : cases) {
        auto envelope = parsed(call(key, c.service, c.body));
        EXPECT_EQ(envelope["header"]["message_code"], c.code) << c.service << " " << c.body;
        EXPECT_EQ(envelope["body"]["payload"], c.payload) << c.service << " " << c.body;
    }
    EXPECT_EQ(
        parsed(call(key, "kib.signup.varicode", R"(["10001","c9999"])"))["header"]["description"],
        "班级不存在");
}

TEST_F(GatewayTest, WrongApplicationIdGetsItsOwnCode) {
    std::string key = fetchSessionKey("10001");
    // The sign is right for this body, so 10002 can only come from the foreign application id in
    // the path.
    auto res = client("gateway").Post(callPath(key, "kib.class.list", signOf("[]", key), "60002"),
                                      "[]", "application/json");
    EXPECT_EQ(parsed(res)["header"]["message_code"], 10002);
}

TEST_F(GatewayTest, InstalledAnswersComeAheadOfTheData) {
    std::string key = fetchSessionKey("10001");
    auto& answers = gateway().answers();
    // Each set() for the same service replaces the answer before it, so the steps below build on
    // one another.
    answers.set("kib.class.list", ServiceAnswer::withPayload({{"mine", true}}));
    EXPECT_EQ(parsed(call(key, "kib.class.list", "[]"))["body"]["payload"]["mine"], true);

    answers.set("kib.class.list", ServiceAnswer::failure(30001, "没有权限"));
    auto envelope = parsed(call(key, "kib.class.list", "[]"));
    EXPECT_EQ(envelope["header"]["message_code"], 30001);
    EXPECT_EQ(envelope["header"]["description"], "没有权限");

    // A raw answer is sent as the entire response body, without the envelope.
    answers.set("kib.class.list", ServiceAnswer::raw("[1,2]"));
    auto res = call(key, "kib.class.list", "[]");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "[1,2]");

    answers.set("kib.class.list", ServiceAnswer::httpStatus(403));
    res = call(key, "kib.class.list", "[]");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);

    // Removing the installed answer brings back the one from the data file, which has two items.
    answers.remove("kib.class.list");
    EXPECT_EQ(parsed(call(key, "kib.class.list", "[]"))["body"]["payload"]["items"].size(), 2u);
}

TEST_F(GatewayTest, TheCallsCommandShowsWhatEachCallSent) {
    std::string key = fetchSessionKey("10001");
    // The spaces in this body are deliberate: the listing prints the parsed JSON in compact form,
    // so they must be gone from the expected text.
    ASSERT_TRUE(call(key, "kib.class.list", R"(["10001", "1", "", {"page_size": 0}])"));
    ASSERT_TRUE(call(key, "kib.class.list", "not json"));
    const auto listed = server_->command("calls");
    ASSERT_TRUE(listed.ok);
    EXPECT_NE(listed.text.find("60001 kib.class.list -> 200 10000\n"
                               "  payload [\"10001\",\"1\",\"\",{\"page_size\":0}]\n"),
              std::string::npos)
        << listed.text;
    // A body that is no JSON has no payload line.
    EXPECT_NE(listed.text.find("kib.class.list -> 200 10005\n"), std::string::npos) << listed.text;
    EXPECT_EQ(listed.text.find("payload not"), std::string::npos) << listed.text;
}

TEST_F(GatewayTest, AHeldCallIsAnsweredOnlyOnceReleasedAndThenWithTheAnswerOfThatMoment) {
    std::string key = fetchSessionKey("10001");
    // In the pattern null stands for any value, so only calls whose second argument is "1" are
    // held.
    gateway().gate().hold("kib.class.list", nlohmann::json::array({nullptr, "1"}));
    // A call the hold does not match passes at once.
    auto other = call(key, "kib.class.list", R"(["10001", "0"])");
    ASSERT_TRUE(other);
    EXPECT_EQ(parsed(other)["header"]["message_code"], 10000);
    std::optional<httplib::Result> held;
    // The held call blocks its caller, so it is made on another thread. The main thread goes on
    // only once the gate reports it as waiting; otherwise the answer below could be set before the
    // call arrives.
    std::thread caller([&] { held.emplace(call(key, "kib.class.list", R"(["10001", "1"])")); });
    while (gateway().gate().waiting() == 0) std::this_thread::yield();
    // This is installed while the call is waiting. Receiving 500 instead of the data's 10000
    // proves that the answer is chosen after the gate opens.
    gateway().answers().set("kib.class.list", ServiceAnswer::failure(500, "later"));
    gateway().gate().release("kib.class.list");
    caller.join();
    // The first test asks whether the thread stored a result, the second whether the request
    // itself got through.
    ASSERT_TRUE(held && *held);
    EXPECT_EQ(parsed(*held)["header"]["message_code"], 500);
}

}  // namespace
}  // namespace demo::test
