/*
 * Runs the gateway client against a demo server and checks calls from both ends: what the caller's
 * blocks received, and what the gateway recorded of key, sign, body and status. Answers arrive on
 * later turns, so a test prepares the demo's answers, makes the call and lets settle() run the
 * loop before it looks at results. The session store links the steps: a fetch writes the key
 * there, the client observes it, and some tests hook the same observable to act between a renewal
 * and the resend. A clock moved by hand decides key age and fetch tokens.
 */
#include "app/gateway/OrvHTTPEngine.h"

#include <map>
#include <vector>

#include "app/gateway/OrvUserDefault.h"
#include "app/support/CannedSite.h"
#include "app/support/GatewayFixture.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "platform/ui/ApplicationNotifications.h"

namespace gateway::test {
namespace {

using demo::ServiceAnswer;
using Request = OrvHTTPEngine::Request;

// What a cooked call handed back.
struct Outcome {
    int completions = 0;
    int errors = 0;
    std::shared_ptr<OrvDataBody> body;
    OrvRequestError error;

    // The block keeps a pointer to this Outcome, so the object must stay where it is until the
    // call has ended or been cancelled.
    OrvHTTPEngine::CookedCompletionBlock completion() {
        return [this](const Request&, const std::shared_ptr<OrvDataBody>& b) {
            ++completions;
            body = b;
        };
    }
    OrvHTTPEngine::ErrorBlock failure() {
        return [this](const Request&, const OrvRequestError& e) {
            ++errors;
            error = e;
        };
    }
    // Zero here means neither block ran, which is what the cancellation tests look for.
    int calls() const { return completions + errors; }
};

class OrvHTTPEngineTest : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
    }
    void addSites(demo::DemoServer& server) override {
        // The server owns the site; canned_ only borrows it and is good while the server lives.
        // The static_cast relies on addSite handing back the very object made here.
        canned_ = static_cast<CannedSite*>(
            &server.addSite(std::make_unique<CannedSite>("canned", "127.0.0.6")));
    }

    // A cooked call of the service, run to its end.
    Outcome cooked(const std::string& service, const nlohmann::json& payload) {
        Outcome outcome;
        // Both blocks point into the local outcome, so the loop has to settle before the function
        // returns it.
        engine()->requestWithDestinationTarget_cooked("60001", service, payload,
                                                      outcome.completion(), outcome.failure());
        settle();
        return outcome;
    }

    // Signed in, then the demo forgets every session, a moment later so that a renewed key
    // differs from the old one.
    void signInAndExpire() {
        signIn();
        clock()->advance(1);
        demo().command("sessions expire");
    }

    // Counts the keys the session store takes from now on.
    int* countKeyChanges() {
        // The count is shared by the observer and keyCounters_, so the plain pointer handed out
        // stays good as long as the fixture. Calling this twice adds a second observer; the
        // earlier count keeps running as well, so a test that loops must read the pointer of its
        // own round.
        auto count = std::make_shared<int>(0);
        keyCounters_.push_back(count);
        OrvUserDefault::sharedUserDefault()->observableSessionKey().observe(
            [count](const auto&, const auto&) { ++*count; });
        return count.get();
    }

    // Works out the expected sign apart from the engine: lower-case hex of the MD5 of body,
    // session key and app key joined by '#'. An empty payload with key K therefore hashes "[]#K#"
    // followed by the app key.
    static std::string signOf(const std::string& body, const std::string& key) {
        return platform::crypto::hexLower(platform::crypto::md5(body + "#" + key + "#" + kAppKey));
    }

    CannedSite* canned_ = nullptr;

  private:
    std::vector<std::shared_ptr<int>> keyCounters_;
};

TEST_F(OrvHTTPEngineTest, FetchedKeyIsStoredAndFollowedByTheClient) {
    const std::string key = signIn("10001");
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(demo().context().sessions.currentKey("10001"), key);
    EXPECT_EQ(engine()->sessionKey(), key);
    EXPECT_EQ(engine()->userId(), "10001");
    // Exact equality holds because nothing advances the clock between the storing of the key and
    // this check.
    EXPECT_EQ(OrvUserDefault::sharedUserDefault()->sessionKeyDate(), clock()->now());
    EXPECT_FALSE(OrvUserDefault::sharedUserDefault()->shouldUpdateSessionKey());
}

TEST_F(OrvHTTPEngineTest, FetchAddressCarriesAppIdUserAndATokenOfTheMillisecondTime) {
    OrvUserDefault::sharedUserDefault()->setUserId("10001");
    std::string completed;
    auto request = engine()->getSessionKeyWithCompletionBlock(
        [&](const Request&, const std::string& text) { completed = text; }, nullptr);
    ASSERT_TRUE(request);
    // The token depends on the clock, so it is worked out again at the same instant the request
    // was built. Moving the clock between the two would give another address.
    const auto token = engine()->sessionTokenAt(clock()->now());
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(token->size(), 32u);
    EXPECT_EQ(request->url(), engine()->gatewayUrl() + "/60001/10001/" + *token);
    // The clock counts seconds, so 0.001 is one millisecond, the smallest step that has to change
    // the token.
    EXPECT_NE(engine()->sessionTokenAt(clock()->now() + 0.001), token);
    settle();
    // The completion block gets this fixed word and not the key; the key itself is read from the
    // store.
    EXPECT_EQ(completed, "success");
}

TEST_F(OrvHTTPEngineTest, ClientFollowsTheSessionStore) {
    // The client is taken before the store changes, so the new values can reach it only by
    // following the store, not by being read at its creation.
    auto client = engine();
    auto store = OrvUserDefault::sharedUserDefault();
    store->setUserId("20002");
    store->setSessionKey("k-20002");
    EXPECT_EQ(client->userId(), "20002");
    EXPECT_EQ(client->sessionKey(), "k-20002");
}

TEST_F(OrvHTTPEngineTest, EmptyKeyAnswerChangesNothingButStillReportsSuccess) {
    // The fetch is led to the canned site, which can give answers the demo's own gateway would
    // not.
    platform::Settings::shared().set("gateway.address", canned_->address());
    auto store = OrvUserDefault::sharedUserDefault();
    store->setUserId("10001");
    store->setSessionKey("kept");
    const auto keptDate = store->sessionKeyDate();
    // Half a minute passes so that a date wrongly stamped again by the empty answer would differ
    // from keptDate.
    clock()->advance(30);
    const auto token = engine()->sessionTokenAt(clock()->now());
    ASSERT_TRUE(token.has_value());
    // The path ends in a token of the present time, so it can be registered only after the clock
    // has moved, and the clock must then stand still until the fetch is made.
    canned_->answer("/external-gateway/60001/10001/" + *token, {"", "text/plain"});
    std::string completed;
    engine()->getSessionKeyWithCompletionBlock(
        [&](const Request&, const std::string& text) { completed = text; }, nullptr);
    settle();
    EXPECT_EQ(completed, "success");
    EXPECT_EQ(store->sessionKey(), "kept");
    EXPECT_EQ(store->sessionKeyDate(), keptDate);
}

// Without a user id there is no address to fetch. The caller learns this only from the null
// request: neither block runs, even after the loop has settled.
TEST_F(OrvHTTPEngineTest, NoUserIdMeansNoFetchAndNoCallback) {
    int calls = 0;
    auto request = engine()->getSessionKeyWithCompletionBlock(
        [&](const Request&, const std::string&) { ++calls; },
        [&](const Request&, const OrvRequestError&) { ++calls; });
    EXPECT_EQ(request, nullptr);
    settle();
    EXPECT_EQ(calls, 0);
}

TEST_F(OrvHTTPEngineTest, AnUnusableAppKeyIsReportedOnALaterTurn) {
    engine()->setAppKey("short", kAppId, engine()->gatewayUrl(), std::nullopt);
    // The user id is needed to get as far as the app key; without one the fetch would end
    // silently, as in the test above.
    OrvUserDefault::sharedUserDefault()->setUserId("10001");
    int errors = 0;
    OrvRequestError seen;
    auto request = engine()->getSessionKeyWithCompletionBlock(
        nullptr, [&](const Request& failed, const OrvRequestError& e) {
            ++errors;
            seen = e;
            // No request could be built, so the error block is handed a null one. Error blocks
            // must not use the request unchecked.
            EXPECT_EQ(failed, nullptr);
        });
    EXPECT_EQ(request, nullptr);
    // The count is read before the loop runs. A caller can thus finish its own setup after the
    // call without its error block having run in the middle of it.
    EXPECT_EQ(errors, 0) << "told inside the call";
    settle();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(seen.messageCode(), OrvHTTPEngine::kNetworkErrorCode);
}

// A dated store without a key (the keychain lost it) renews at the next call instead of sending
// calls with an empty key segment for hours; the gateway refuses such a call as it refuses an
// unknown key.
TEST_F(OrvHTTPEngineTest, AnAbsentKeyIsDueAndAnEmptyKeySegmentIsRefused) {
    auto store = OrvUserDefault::sharedUserDefault();
    store->setUserId("10001");
    // Storing a key also stamps its date. Removing just the keychain item and restarting then
    // leaves a date without a key, the state this test is about.
    store->setSessionKey("lost-key");
    ASSERT_TRUE(platform::Keychain::standard().removeItem(OrvUserDefault::kSessionKeyItem, ""));
    restart();
    // The pointer taken before the restart belongs to the former store, so the shared one is asked
    // for again.
    store = OrvUserDefault::sharedUserDefault();
    ASSERT_TRUE(store->sessionKeyDate());
    ASSERT_FALSE(store->sessionKey());
    EXPECT_TRUE(store->shouldUpdateSessionKey());

    const nlohmann::json payload = {"10001", {{"page_size", 20}, {"current_page", 1}}};
    auto first = cooked("kib.class.list_nocount", payload);
    EXPECT_EQ(first.completions, 1);
    auto calls = gateway().recorder().callsOf("kib.class.list_nocount");
    // Two calls for one request: the first goes out with the empty key and gets 401, the second
    // carries the renewed key.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].sessionKey, "");
    EXPECT_EQ(calls[0].httpStatus, 401);
    // The due key and the refusal share one renewal.
    EXPECT_EQ(demo().context().sessions.liveKeys("10001"), 1u);
    EXPECT_EQ(store->sessionKey(), demo().context().sessions.currentKey("10001"));
    EXPECT_EQ(calls[1].sessionKey, store->sessionKey());

    auto second = cooked("kib.class.list_nocount", payload);
    EXPECT_EQ(second.completions, 1);
}

// The fetch's answer goes into every address unescaped: only a key of the gateway's form is
// taken, and the refused text is not logged.
TEST_F(OrvHTTPEngineTest, AnAnswerNotOfTheKeysFormKeepsTheOldKey) {
    platform::Settings::shared().set("gateway.address", canned_->address());
    auto store = OrvUserDefault::sharedUserDefault();
    store->setUserId("10001");
    store->setSessionKey("kept-key");
    // Each case gives the text the fetch answers with and whether it may become the key. The
    // accepted case has to come last, since from then on the store no longer holds "kept-key",
    // which the refused cases expect to find.
    struct Case {
        const char* what;
        std::string answer;
        bool taken;
    } cases[] = {
        {"a proxy's page", "<html><body>Proxy login</body></html>", false},
        {"a slash", "ab/cd", false},
        {"white space", "abcd efgh", false},
        {"a line break at the end", "abcdefgh\n", false},
        {"a query mark", "ab?x=1", false},
        {"not ASCII", "钥匙钥匙", false},
        {"too long", std::string(300, 'k'), false},
        {"a gateway key", "9f86d081884c7d659a2feaa0c55ad015", true},
    };
    for (const auto& c : cases) {
        // A new time gives a new token and so a new path; no round is served the answer registered
        // for an earlier one.
        clock()->advance(30);
        const auto token = engine()->sessionTokenAt(clock()->now());
        ASSERT_TRUE(token.has_value());
        canned_->answer("/external-gateway/60001/10001/" + *token, {c.answer, "text/html"});
        engine()->updateSessionKey();
        settle();
        EXPECT_EQ(store->sessionKey(), c.taken ? c.answer : "kept-key") << c.what;
        EXPECT_EQ(engine()->sessionKey(), store->sessionKey()) << c.what;
        // This holds for the accepted key as well as for the refused texts: the log must show
        // neither.
        EXPECT_FALSE(logHolds(c.answer)) << c.what;
        if (c.taken) continue;
        EXPECT_TRUE(logHolds("the answer is not a session key")) << c.what;
    }
}

TEST_F(OrvHTTPEngineTest, CookedCallPassesTheGatewaySignCheck) {
    const std::string key = signIn();
    // In this nested list the inner pairs become a JSON object and the outer list an array. The
    // JSON library sorts object keys, so current_page comes before page_size in the body checked
    // below although it is written second here.
    const nlohmann::json payload = {"10001", {{"page_size", 20}, {"current_page", 1}}};
    auto outcome = cooked("kib.class.list_nocount", payload);
    ASSERT_EQ(outcome.completions, 1);
    ASSERT_TRUE(outcome.body);
    EXPECT_EQ(outcome.body->payload()->at("items")[0]["class_id"], "c1001");

    auto calls = gateway().recorder().callsOf("kib.class.list_nocount");
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    EXPECT_EQ(call.messageCode, 10000);
    // The body is the payload's compact text alone, the very bytes the sign covers.
    EXPECT_EQ(call.body, R"(["10001",{"current_page":1,"page_size":20}])");
    // The sign is worked out from the bytes the gateway received, so a body serialized a second
    // time in another form would show up here.
    EXPECT_EQ(call.sign, signOf(call.body, key));
    EXPECT_EQ(call.sessionKey, key);
    EXPECT_EQ(call.snapshot, "snapshot");
    EXPECT_EQ(call.headers.at("content-type"), "application/json");
}

TEST_F(OrvHTTPEngineTest, EmptyPayloadIsSignedAsTwoBrackets) {
    const std::string key = signIn();
    // Only builds the address; nothing is sent. The payload is an explicit empty array because its
    // text "[]" is what gets signed, where a null value would give "null".
    const std::string url =
        engine()->requestUrlWithDestinationTarget("60001", "kib.x.y", nlohmann::json::array());
    EXPECT_EQ(url, demo().site("gateway")->address() + "/external-gateway/" + key +
                       "/60001/60001/kib.x.y/snapshot/" + signOf("[]", key));

    // The same empty payload now goes over the wire, to show that the body sent is also "[]" and
    // agrees with the sign in the address.
    gateway().answers().set("kib.x.y", ServiceAnswer::withPayload({1, 2}));
    auto outcome = cooked("kib.x.y", nlohmann::json::array());
    EXPECT_EQ(outcome.completions, 1);
    auto calls = gateway().recorder().callsOf("kib.x.y");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body, "[]");
    EXPECT_EQ(calls[0].sign, signOf("[]", key));
}

TEST_F(OrvHTTPEngineTest, TextThatJsonEscapesIsSignedAsSent) {
    const std::string key = signIn();
    gateway().answers().set("kib.echo", ServiceAnswer::withPayload("ok"));
    // Quotes, backslash, control characters and non-ASCII text can each be written in JSON in more
    // than one way. If signing and sending spelled them differently, the sign would not match and
    // the call would not complete.
    const nlohmann::json payload = {"引号\"与\\反斜杠/", "\n\t\u0001", 1.5, nullptr, true};
    auto outcome = cooked("kib.echo", payload);
    EXPECT_EQ(outcome.completions, 1) << outcome.error.message().value_or("");
    auto calls = gateway().recorder().callsOf("kib.echo");
    ASSERT_EQ(calls.size(), 1u);
    // Compared as parsed values, since only the meaning counts here; that the bytes agree with the
    // sign is already shown by the completion.
    EXPECT_EQ(calls[0].bodyJson, payload);
}

TEST_F(OrvHTTPEngineTest, AlteredBodyIsRefusedByTheSignCheck) {
    signIn();
    // The sign in this address covers ["10001"], while the encoder below sends ["10002"]. The
    // request is made on the network engine directly, because the client's own call would sign
    // whatever it sends.
    const std::string url =
        engine()->requestUrlWithDestinationTarget("60001", "kib.class.list", {"10001"});
    auto request = engine()->networkEngine()->operation(url, {}, "POST");
    request->setCustomBodyEncoder([](const auto&) { return std::string(R"(["10002"])"); },
                                  "application/json");
    nlohmann::json reply;
    request->addCompletionHandler([&](const Request& done) { reply = *done->responseJSON(); });
    engine()->networkEngine()->enqueue(request);
    settle();
    // The refusal comes as an ordinary reply with code 10003 in its header, so it reaches the
    // completion handler and not an HTTP error path.
    EXPECT_EQ(reply["header"]["message_code"], 10003);
    EXPECT_EQ(reply["header"]["description"], "签名错误");
}

TEST_F(OrvHTTPEngineTest, OtherMessageCodeReachesTheErrorCallbackWithItsDescription) {
    signIn();
    gateway().answers().set("kib.class.detail", ServiceAnswer::failure(20001, "班级不存在"));
    auto outcome = cooked("kib.class.detail", {"10001", "c9"});
    EXPECT_EQ(outcome.completions, 0);
    ASSERT_EQ(outcome.errors, 1);
    // The service's own code and text pass through unchanged, unlike transfer failures, which are
    // all turned into -123456 with one fixed message.
    EXPECT_EQ(outcome.error.messageCode(), 20001);
    EXPECT_EQ(outcome.error.message(), "班级不存在");
}

TEST_F(OrvHTTPEngineTest, SuccessWithoutABodyHandsOverNoBody) {
    signIn();
    // The header alone, with code 10000, makes the call a success. A completion block must
    // therefore be ready for a null body.
    gateway().answers().set("kib.nobody",
                            ServiceAnswer::raw(R"({"header":{"message_code":10000}})"));
    auto outcome = cooked("kib.nobody", {"10001"});
    ASSERT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.body, nullptr);
}

// The gateway refuses an ended key with 401; a gateway in front of it may say 403 instead. Either
// way the call waits for one renewal and goes out once more, signed with the key the gateway has
// just issued, and the caller hears that answer.
TEST_F(OrvHTTPEngineTest, RefusedCallIsSentAgainWithTheRenewedKeyAndAnsweredOnce) {
    for (int status : {401, 403}) {
        SCOPED_TRACE(status);
        // Clears the calls of the round before, so that the count of two below covers this status
        // alone.
        gateway().recorder().clear();
        const std::string oldKey = signIn();
        clock()->advance(1);  // a new key differs from the old one only at another moment
        // Counting starts after the sign-in, whose own key change would otherwise make it two.
        int* keyChanges = countKeyChanges();
        if (status == 401) {
            demo().command("sessions expire");
        } else {
            // The demo's sessions stay alive in this round; the 403 comes from a prepared answer.
            // It is withdrawn as soon as the new key is stored, which comes before the resend, so
            // the second call meets the normal service.
            gateway().answers().set("kib.class.list", ServiceAnswer::httpStatus(403));
            // Only the call signed with the old key meets the refusal.
            OrvUserDefault::sharedUserDefault()->observableSessionKey().observe(
                [this](const auto&, const auto&) { gateway().answers().remove("kib.class.list"); });
        }
        auto outcome = cooked("kib.class.list", {"10001"});
        EXPECT_EQ(outcome.completions, 1);
        EXPECT_EQ(outcome.errors, 0);
        EXPECT_EQ(*keyChanges, 1);
        const std::string newKey = OrvUserDefault::sharedUserDefault()->sessionKey().value_or("");
        EXPECT_NE(newKey, oldKey);
        EXPECT_EQ(demo().context().sessions.currentKey("10001"), newKey);

        auto calls = gateway().recorder().callsOf("kib.class.list");
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].sessionKey, oldKey);
        EXPECT_EQ(calls[0].httpStatus, status);
        EXPECT_EQ(calls[1].sessionKey, newKey);
        // The resend carries the same payload; only the key, and the sign made with it, are new.
        EXPECT_EQ(calls[1].body, calls[0].body);
        EXPECT_EQ(calls[1].httpStatus, 200);
        EXPECT_EQ(calls[1].messageCode, 10000);
    }
}

// A call is sent again once at most: a key the gateway refuses even fresh is no network.
TEST_F(OrvHTTPEngineTest, SecondRefusalGivesTheNetworkErrorOnce) {
    signIn();
    clock()->advance(1);
    int* keyChanges = countKeyChanges();
    // The prepared 401 stays in place for this service, so the resend meets it too. The key fetch
    // is not affected and succeeds, hence one key change.
    gateway().answers().set("kib.class.list", ServiceAnswer::httpStatus(401));
    auto outcome = cooked("kib.class.list", {"10001"});
    EXPECT_EQ(outcome.completions, 0);
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error.messageCode(), -123456);
    EXPECT_EQ(outcome.error.message(), "网络连接不可用，请稍后重试");
    EXPECT_EQ(*keyChanges, 1);
    // The first call and one resend. A third would mean that a refusal of the resend starts
    // another round.
    EXPECT_EQ(gateway().recorder().callsOf("kib.class.list").size(), 2u);
}

TEST_F(OrvHTTPEngineTest, FailedRenewalGivesTheNetworkError) {
    // The sign-in needs the right app key, so it has to come before the key is swapped below.
    signIn();
    demo().command("sessions expire");
    // The gateway cannot read a renewal token made under another app key.
    engine()->setAppKey("0therK3y", kAppId, engine()->gatewayUrl(), std::nullopt);
    auto outcome = cooked("kib.class.list", {"10001"});
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.completions, 0);
    EXPECT_EQ(outcome.error.messageCode(), -123456);
    EXPECT_EQ(outcome.error.message(), "网络连接不可用，请稍后重试");
    // With no new key there is nothing to sign a resend with, so the gateway sees the refused call
    // alone.
    EXPECT_EQ(gateway().recorder().callsOf("kib.class.list").size(), 1u);
}

TEST_F(OrvHTTPEngineTest, TenCallsRefusedAtOnceShareOneRenewalAndAreEachSentAgainOnce) {
    signInAndExpire();
    int* keyChanges = countKeyChanges();
    // Made at full size at once: the blocks point at the elements, and a vector that grew later
    // would move them.
    std::vector<Outcome> outcomes(10);
    for (int i = 0; i < 10; ++i) {
        // The number in the payload gives each call its own body, by which the recorded calls are
        // told apart below. All ten are made before the loop runs, so they go out with the same
        // ended key.
        engine()->requestWithDestinationTarget_cooked(
            "60001", "kib.class.list", {"10001", {{"call", i}}}, outcomes[i].completion(),
            outcomes[i].failure());
    }
    settle();
    EXPECT_EQ(*keyChanges, 1);
    EXPECT_EQ(demo().context().sessions.liveKeys("10001"), 1u);
    const std::string newKey = OrvUserDefault::sharedUserDefault()->sessionKey().value_or("");
    std::map<std::string, int> sentWithNewKey;
    // Keeps only the calls that succeeded under the new key and counts them by body: ten entries
    // of one each mean that no call was lost or doubled.
    for (const auto& call : gateway().recorder().callsOf("kib.class.list")) {
        if (call.sessionKey == newKey && call.httpStatus == 200) ++sentWithNewKey[call.body];
    }
    EXPECT_EQ(sentWithNewKey.size(), 10u);
    for (const auto& [body, times] : sentWithNewKey) EXPECT_EQ(times, 1) << body;
    // Ten refused calls and ten resends. The refused ones are not in the map above, so only this
    // total would reveal extra ones.
    EXPECT_EQ(gateway().recorder().callsOf("kib.class.list").size(), 20u);
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome.completions, 1);
        EXPECT_EQ(outcome.errors, 0);
    }
}

// The page that made the call left while the key was being renewed: nothing goes out again.
TEST_F(OrvHTTPEngineTest, CallCancelledDuringTheRenewalIsNotSentAgain) {
    signInAndExpire();
    Outcome outcome;
    auto request = engine()->requestWithDestinationTarget_cooked(
        "60001", "kib.class.list", {"10001"}, outcome.completion(), outcome.failure());
    // The new key is stored before the renewal's answer is done with.
    OrvUserDefault::sharedUserDefault()->observableSessionKey().observe(
        [request](const auto&, const auto&) { request->cancel(); });
    settle();
    EXPECT_EQ(outcome.calls(), 0);
    // The one call is the first, refused with the old key.
    EXPECT_EQ(gateway().recorder().callsOf("kib.class.list").size(), 1u);
}

// Cancelling the caller's request stops the call sent in its place too.
TEST_F(OrvHTTPEngineTest, CancellingTheRequestStopsTheCallSentAgain) {
    signInAndExpire();
    Outcome outcome;
    auto request = engine()->requestWithDestinationTarget_cooked(
        "60001", "kib.class.list", {"10001"}, outcome.completion(), outcome.failure());
    // The gate closes only when the new key is stored. The first call has been refused by then, so
    // the one that gets held is the resend.
    OrvUserDefault::sharedUserDefault()->observableSessionKey().observe(
        [this](const auto&, const auto&) {
            gateway().gate().hold("kib.class.list", nlohmann::json::array());
        });
    // Runs the loop just until the resend stands at the gate, so that the cancel falls after its
    // sending and before its answer.
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return gateway().gate().waiting() == 1; }));
    request->cancel();
    // The answer is let through on purpose: without it, silence would prove only that nothing had
    // arrived, not that the cancel held.
    gateway().gate().releaseAll();
    settle();
    EXPECT_EQ(outcome.calls(), 0);
}

TEST_F(OrvHTTPEngineTest, TransportFailuresBecomeTheNetworkError) {
    signIn();
    // A 500 says nothing about the key, so it goes to the error block as a network failure.
    gateway().answers().set("kib.broken", ServiceAnswer::httpStatus(500));
    auto serverError = cooked("kib.broken", {"10001"});
    ASSERT_EQ(serverError.errors, 1);
    EXPECT_EQ(serverError.error.messageCode(), -123456);
    EXPECT_EQ(serverError.error.message(), "网络连接不可用，请稍后重试");

    // Now nobody answers at all, and the caller still gets the same code and text as for the 500.
    demo().stop();
    auto stopped = cooked("kib.class.list", {"10001"});
    ASSERT_EQ(stopped.errors, 1);
    EXPECT_EQ(stopped.completions, 0);
    EXPECT_EQ(stopped.error.messageCode(), -123456);
    EXPECT_EQ(stopped.error.message(), "网络连接不可用，请稍后重试");
}

TEST_F(OrvHTTPEngineTest, PlainCallReportsTheTransferErrorItself) {
    signIn();
    OrvRequestError seen;
    // The call without the cooked handling keeps the HTTP status as its code, 404 here, where a
    // cooked call would report -123456.
    engine()->requestWithUrl(demo().site("gateway")->address() + "/nothing/here", std::nullopt,
                             "GET", nullptr,
                             [&](const Request&, const OrvRequestError& e) { seen = e; });
    settle();
    EXPECT_EQ(seen.messageCode(), 404);
    EXPECT_TRUE(seen.message().has_value());
}

TEST_F(OrvHTTPEngineTest, CancelledCallCallsNothing) {
    signIn();
    Outcome outcome;
    auto request = engine()->requestWithDestinationTarget_cooked(
        "60001", "kib.class.list", {"10001"}, outcome.completion(), outcome.failure());
    // Cancelled before the loop has had a turn, so the call is stopped before any answer could
    // come.
    request->cancel();
    settle();
    EXPECT_EQ(outcome.calls(), 0);
}

TEST_F(OrvHTTPEngineTest, KeyIsRenewedOnlyWhenStrictlyOlderThanTheLifetime) {
    const std::string oldKey = signIn();
    int* keyChanges = countKeyChanges();

    // The lifetime is 14400 seconds, four hours. A key of exactly that age is not yet due, so this
    // call changes nothing.
    clock()->advance(14400);
    EXPECT_EQ(cooked("kib.class.list", {"10001"}).completions, 1);
    EXPECT_EQ(*keyChanges, 0);

    // At 14401 seconds the key is due. The call starts a renewal but does not wait for it.
    clock()->advance(1);
    Outcome outcome;
    engine()->requestWithDestinationTarget_cooked("60001", "kib.class.list", {"10001"},
                                                  outcome.completion(), outcome.failure());
    settle();
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(*keyChanges, 1);
    // The call itself went out at once, with the key stored when it was made.
    auto calls = gateway().recorder().callsOf("kib.class.list");
    // Two calls for two requests: the gateway still accepted the old key, so nothing was refused
    // or sent again.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].sessionKey, oldKey);
    EXPECT_NE(OrvUserDefault::sharedUserDefault()->sessionKey(), oldKey);
}

TEST_F(OrvHTTPEngineTest, ReturnToTheForegroundRenewsTheKey) {
    signIn();
    int* keyChanges = countKeyChanges();
    // The key is one second old, far from due, so the renewal counted below comes from the return
    // to the foreground and not from the key's age.
    clock()->advance(1);
    platform::NotificationCenter::defaultCenter().post(
        platform::UIApplicationWillEnterForegroundNotification);
    settle();
    EXPECT_EQ(*keyChanges, 1);
}

TEST_F(OrvHTTPEngineTest, ReleasedEngineStopsListening) {
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto name = platform::UIApplicationWillEnterForegroundNotification;
    // Called only so that the engine exists and has registered its observers; the returned pointer
    // is not kept, as holding it would keep the engine alive past the reset.
    engine();
    EXPECT_EQ(center.observerCount(name), 1u);
    EXPECT_EQ(OrvUserDefault::sharedUserDefault()->observableSessionKey().observerCount(), 1u);
    platform::SharedInstances::resetAll();
    EXPECT_EQ(center.observerCount(name), 0u);
}

// These replies arrive with a working transfer but have no usable code. They end in the error
// block with code 0, which sets them apart from the -123456 of a failed transfer.
TEST_F(OrvHTTPEngineTest, BadRepliesGiveTheEmptyEnvelopeAndCodeZero) {
    signIn();
    // Several cases do contain the number 10000, but in the wrong place or type: inside an array,
    // as plain text, or wrapped in an object. None of them may count as success. The last one
    // opens 100000 arrays, which a parser recursing without a limit could answer with a stack
    // overflow.
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        {"not JSON", "<html>502</html>"},
        {"JSON array", R"([{"header":{"message_code":10000}}])"},
        {"JSON text", R"("10000")"},
        {"empty", ""},
        {"header a text", R"({"header":"10000","body":{"payload":[1]}})"},
        {"code an object", R"({"header":{"message_code":{"v":10000}}})"},
        {"code an array", R"({"header":{"message_code":[10000]}})"},
        {"code null", R"({"header":{"message_code":null,"description":"x"}})"},
        {"truncated", R"({"header":{"message_code":10000,"description":"成)"},
        {"invalid UTF-8", "{\"header\":{\"message_code\":10000,\"description\":\"\xff\xfe\"}}"},
        {"nested too deep", std::string(100000, '[')},
    };
    for (const auto& c : cases) {
        gateway().answers().set("kib.bad", ServiceAnswer::raw(c.body));
        auto outcome = cooked("kib.bad", {"10001"});
        EXPECT_EQ(outcome.completions, 0) << c.what;
        ASSERT_EQ(outcome.errors, 1) << c.what;
        EXPECT_EQ(outcome.error.messageCode(), 0) << c.what;
    }
}

TEST_F(OrvHTTPEngineTest, NoLogLineEverShowsTheAppKeyOrTheSessionKey) {
    const std::string key = signIn();
    gateway().answers().set("kib.fail", ServiceAnswer::failure(20001, "x"));
    cooked("kib.fail", {"10001"});
    // The 403 takes the call through the renewal and the resend, so what those paths log is
    // searched too.
    gateway().answers().set("kib.fail", ServiceAnswer::httpStatus(403));
    cooked("kib.fail", {"10001"});
    // Must not be empty: searching a line for an empty string finds it at position 0, and each
    // line would then fail the check below.
    const std::string renewed = OrvUserDefault::sharedUserDefault()->sessionKey().value_or("");
    // With the demo gone both the key fetch and the call fail, adding the lines written for failed
    // transfers, where an address could easily slip in.
    demo().stop();
    engine()->updateSessionKey();
    cooked("kib.fail", {"10001"});
    settle();
    // Makes sure the failed fetch did leave its line; otherwise the search below could pass
    // without having seen it.
    ASSERT_TRUE(logHolds("获取sessionKey失败:"));
    for (const auto& line : log().texts()) {
        EXPECT_EQ(line.find(kAppKey), std::string::npos) << line;
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(renewed), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace gateway::test
