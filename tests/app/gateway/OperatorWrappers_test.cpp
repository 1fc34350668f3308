/*
 * Drives three operator calls of the engine from a table of rows and checks both what the operator
 * site receives and what the callbacks get. The rows depend on each other: the access token from
 * the first call goes into the second, and both tokens go into the third, with Chain carrying them
 * between steps. The fixture fixes the clock, the device zone and the credentials before a call,
 * because timestamp and sign are derived from them. A helper then makes one call, lets it finish
 * and returns an Outcome for the test to judge. Further tests cover a wrong secret, a dead
 * address, replies lacking the token and values that cannot be signed.
 */
#include <gtest/gtest.h>
#include "platform/foundation/ProgramTree.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/KibHTTPEngine.h"
#include "app/support/CannedSite.h"
#include "app/support/GatewayFixture.h"
#include "demo/operator/OperatorSite.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/TimeZone.h"
#include "platform/net/HTTPError.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;

// 2026-12-15 09:30:25.750 in Beijing.
constexpr double kMoment = 1797298225.75;
// The .75 of kMoment is dropped, not rounded up to second 26. The text also depends on the
// eight-hour zone that SetUp installs.
constexpr const char* kTimestamp = "2026-12-15 09:30:25";
constexpr const char* kCallback = "http://127.0.0.5:18081";
constexpr const char* kPhone = "13912345678";
// An address where nothing listens.
constexpr const char* kDeadAddress = "http://127.0.0.1:1";

// What the previous steps of the re-binding obtained, for the steps that follow.
struct Chain {
    // Filled by the first row and sent by the second and third.
    std::string accessToken;
    // Filled by the second row and sent by the third, together with the access token.
    std::string token;
};

// What a call hands its completion, as JSON: "<no value>" for an empty answer.
using OperatorWrappersGot = std::function<void(json)>;
using Call =
    std::function<Engine::Request(Engine&, const Chain&, OperatorWrappersGot, Engine::ErrorBlock)>;

// One operator call: where it must go, the fields it must send (besides "timestamp" and
// "sign"), the order of the names its sign covers (none for an unsigned call) and which of the
// reply's members the completion gets (the whole reply when none), kept for the next steps.
struct OperatorRow {
    const char* wrapper;
    // The settings key that run() points at a live site; the other operator key stays on the dead
    // address.
    const char* addressKey;
    const char* method;
    const char* path;
    // A function and not a fixed value, because the tokens in it exist only once the earlier rows
    // have run.
    std::function<json(const Chain&)> fields;
    std::vector<const char*> signedNames;
    const char* gotKey;
    // Null when no later step needs the result, as in the last row; check it before using it on a
    // Chain.
    std::string Chain::*keeps;
    // Hides the differing signatures of the wrappers, so that one loop can run them all.
    Call call;
};

// An empty payload becomes a marker string, so tests can compare it like any other JSON value.
json valueRead(const Engine::Payload& value) {
    return value ? *value : json("<no value>");
}

// The order is part of the contract: runChain() needs each token before its use, and several tests
// pick rows by index (1 and 2, or the first two). A row inserted in front would shift them all.
std::vector<OperatorRow> rows() {
    return {
        {"revise_editMobileGetAccesssTokenWithCompletionBlock",
         "operator.oauthAddress",
         "POST",
         "/emp/oauth2/v3/access_token",
         [](const Chain&) {
             // The secret travels as a field here. With no signed names in this row, the first
             // test expects exactly these three fields, without timestamp or sign.
             return json{{"grant_type", "client_credentials"},
                         {"app_id", kOperatorAppId},
                         {"app_secret", kOperatorSecret}};
         },
         {},
         "access_token",
         &Chain::accessToken,
         [](Engine& e, const Chain&, OperatorWrappersGot got, Engine::ErrorBlock error) {
             return e.revise_editMobileGetAccesssTokenWithCompletionBlock(
                 [got](const Engine::Payload& v) { got(valueRead(v)); }, error);
         }},
        {"revise_editMobileGetTokenWithAccessToken",
         "operator.openApiAddress",
         "GET",
         "/v2/dm/randcode/token",
         [](const Chain& c) {
             // app_id comes first here but second in the signed names below: the sign follows that
             // list, while the field comparison ignores order.
             return json{{"app_id", kOperatorAppId}, {"access_token", c.accessToken}};
         },
         {"access_token", "app_id", "timestamp"},
         "token",
         &Chain::token,
         [](Engine& e, const Chain& c, OperatorWrappersGot got, Engine::ErrorBlock error) {
             return e.revise_editMobileGetTokenWithAccessToken(
                 c.accessToken, [got](const Engine::Payload& v) { got(valueRead(v)); }, error);
         }},
        {"revise_editMobileGetCodeWithAccessToken",
         "operator.openApiAddress",
         "POST",
         "/v2/dm/randcode/send",
         [](const Chain& c) {
             // The callback setting is only the base; the expected url has the fixed path appended
             // to it.
             return json{{"app_id", kOperatorAppId},
                         {"access_token", c.accessToken},
                         {"phone", kPhone},
                         {"token", c.token},
                         {"url", std::string(kCallback) + "/kib/kib/randCode"}};
         },
         {"access_token", "app_id", "phone", "timestamp", "token", "url"},
         nullptr,
         nullptr,
         [](Engine& e, const Chain& c, OperatorWrappersGot got, Engine::ErrorBlock error) {
             // The "120" argument is in none of the expected fields, and the field comparison is
             // exact, so sending it would fail the test. This completion receives plain JSON and
             // therefore needs no valueRead().
             return e.revise_editMobileGetCodeWithAccessToken(
                 c.accessToken, c.token, kPhone, "120", [got](const json& v) { got(v); }, error);
         }},
    };
}

// The sign as the operator computes it: HMAC-SHA1 under the secret of "name=value&…" in the
// given order, in Base64.
std::string signOf(const std::map<std::string, std::string>& fields,
                   const std::vector<const char*>& names, const std::string& secret) {
    // For the second row this builds "access_token=…&app_id=…&timestamp=2026-12-15 09:30:25", with
    // the values unescaped. A name missing from the fields makes at() throw.
    std::string text;
    for (const char* name : names) {
        if (!text.empty()) text += "&";
        text += std::string(name) + "=" + fields.at(name);
    }
    // Base64 is taken over the 20 raw digest bytes, not over their hex form, which gives 28
    // characters.
    const auto digest = platform::crypto::hmacSha1(secret, text);
    return platform::crypto::base64Encode(platform::crypto::Bytes(digest.begin(), digest.end()));
}

class OperatorWrappersTest : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        // 8 * 3600 is 28800 seconds east of GMT; without it the expected timestamp would be eight
        // hours off.
        platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600));
        clock()->set(kMoment);
        auto& settings = platform::Settings::shared();
        settings.set("operator.appId", kOperatorAppId);
        settings.set("operator.appSecret", kOperatorSecret);
        settings.set("operator.callbackAddress", kCallback);
    }
    void TearDown() override {
        GatewayFixture::TearDown();
        // The device zone is set through a static call and outlives the fixture, so it goes back
        // to GMT for the tests that follow.
        platform::TimeZone::setDevice(platform::TimeZone::gmt());
    }
    void addSites(demo::DemoServer& server) override {
        // The server takes ownership of the site; canned_ is a borrowed pointer that must not be
        // used once the server is gone.
        canned_ = static_cast<CannedSite*>(
            &server.addSite(std::make_unique<CannedSite>("canned", "127.0.0.6")));
    }

    demo::OperatorSite& operatorSite() {
        // The cast is unchecked and relies on the site registered as "operator" having this type.
        return *static_cast<demo::OperatorSite*>(demo().site("operator"));
    }

    // The defaults mean "not called": no completions, a null got and an empty error. The counter
    // lets a test notice a completion that runs twice.
    struct Outcome {
        int completions = 0;
        json got;
        std::optional<OrvRequestError> error;
        bool returned = false;
    };
    // Makes the row's call with its address on the demo operator (or `address`) and the
    // operator's other address leading nowhere, so that a call to the wrong one fails.
    Outcome run(const OperatorRow& row, const Chain& chain,
                std::optional<std::string> address = std::nullopt) {
        auto& settings = platform::Settings::shared();
        // Both keys are reset first, because an earlier row may have left the other one live; the
        // row's own key is then overwritten below.
        for (const char* key : {"operator.oauthAddress", "operator.openApiAddress"}) {
            settings.set(key, kDeadAddress);
        }
        settings.set(row.addressKey, address.value_or(operatorSite().address()));
        // Drops the requests of earlier calls, so a test can expect exactly one received request
        // after a whole chain.
        operatorSite().clear();
        Outcome outcome;
        // The callbacks write to the local outcome by reference, so settle() has to let the call
        // finish before this function returns.
        auto request = row.call(
            *Engine::sharedEngine(), chain,
            [&](json value) {
                ++outcome.completions;
                outcome.got = std::move(value);
            },
            [&](const OrvRequestError& why) { outcome.error = why; });
        // A null request is how the engine reports that nothing was started, as the tests of
        // unsignable fields expect.
        outcome.returned = request != nullptr;
        settle();
        return outcome;
    }

    // Runs the rows in order, each on what the ones before obtained; stops at a failed step.
    using Check = std::function<void(const OperatorRow&, const Chain&, const Outcome&)>;
    void runChain(const Check& check) {
        Chain chain;
        for (const auto& row : rows()) {
            SCOPED_TRACE(row.wrapper);
            auto outcome = run(row, chain);
            check(row, chain, outcome);
            // A failed ASSERT inside the check leaves only that lambda, so the loop has to look
            // for failures itself; otherwise later rows would run on missing tokens.
            if (HasFailure()) return;
            if (row.keeps && outcome.got.is_string())
                chain.*row.keeps = outcome.got.get<std::string>();
        }
    }

    // What the rows before `index` obtained with the right secret.
    Chain chainBefore(std::size_t index) {
        // Index 0 makes no call and gives an empty chain; index 2 makes both token calls. Since
        // run() clears the site each time, the caller's own run() leaves just its own request
        // there.
        Chain chain;
        auto all = rows();
        for (std::size_t i = 0; i < index; ++i) {
            auto outcome = run(all[i], chain);
            EXPECT_TRUE(outcome.got.is_string()) << all[i].wrapper;
            if (all[i].keeps && outcome.got.is_string()) {
                chain.*all[i].keeps = outcome.got.get<std::string>();
            }
        }
        return chain;
    }

    CannedSite* canned_ = nullptr;
};

TEST_F(OperatorWrappersTest, EachCallSendsItsSignedFieldsAndHandsOverTheReply) {
    runChain([&](const OperatorRow& row, const Chain& chain, const Outcome& outcome) {
        auto received = operatorSite().received();
        ASSERT_EQ(received.size(), 1u);
        const auto& sent = received[0];
        EXPECT_EQ(sent.method, row.method);
        EXPECT_EQ(sent.path, row.path);
        EXPECT_EQ(sent.status, 200) << sent.reply.dump();
        // Starts from the row's own fields; timestamp and sign are added for signed rows only, so
        // an unsigned call that sent them would fail the comparison.
        json fields = row.fields(chain);
        if (!row.signedNames.empty()) {
            ASSERT_TRUE(sent.fields.count("sign"));
            EXPECT_EQ(sent.fields.at("timestamp"), kTimestamp);
            // The sign is recomputed from the fields received, so copying it into the expected
            // fields below does not weaken the check.
            EXPECT_EQ(sent.fields.at("sign"),
                      signOf(sent.fields, row.signedNames, kOperatorSecret));
            fields["timestamp"] = kTimestamp;
            fields["sign"] = sent.fields.at("sign");
        }
        EXPECT_EQ(json(sent.fields), fields);
        EXPECT_TRUE(outcome.returned);
        EXPECT_FALSE(outcome.error.has_value());
        EXPECT_EQ(outcome.completions, 1);
        // A token row must hand over just the named member, while the last row has no gotKey and
        // hands over the whole reply.
        EXPECT_EQ(outcome.got, row.gotKey ? sent.reply.at(row.gotKey) : sent.reply);
    });
    EXPECT_EQ(operatorSite().sentCodes().size(), 1u);
    EXPECT_FALSE(logHolds(kOperatorSecret)) << "the app secret reached the log";
}

TEST_F(OperatorWrappersTest, TheTimestampIsTheClockInTheDeviceZone) {
    // Replaces the zone from SetUp while the clock stays put: 09:30:25 less eight hours is
    // 01:30:25.
    platform::TimeZone::setDevice(platform::TimeZone::gmt());
    const Chain chain = chainBefore(1);
    auto outcome = run(rows()[1], chain);
    auto received = operatorSite().received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].fields.at("timestamp"), "2026-12-15 01:30:25");
    EXPECT_EQ(received[0].status, 200);
    EXPECT_TRUE(outcome.got.is_string());
}

TEST_F(OperatorWrappersTest, AWrongSecretIsRefusedAndTheErrorCallbackGetsTheFailure) {
    const auto all = rows();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].wrapper);
        // The previous round left the wrong secret in place, and the earlier steps need the right
        // one to obtain their tokens.
        platform::Settings::shared().set("operator.appSecret", kOperatorSecret);
        const Chain chain = chainBefore(i);
        platform::Settings::shared().set("operator.appSecret", "ffffffffffffffffffffffffffffffff");
        auto outcome = run(all[i], chain);
        auto received = operatorSite().received();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].status, 401) << received[0].reply.dump();
        EXPECT_EQ(outcome.completions, 0);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->messageCode(), 401);
        EXPECT_FALSE(outcome.error->message().value_or("").empty());
    }
    EXPECT_TRUE(operatorSite().sentCodes().empty());
}

TEST_F(OperatorWrappersTest, AnOriginThatDoesNotAnswerReachesTheErrorCallback) {
    for (const auto& row : rows()) {
        SCOPED_TRACE(row.wrapper);
        // Made-up tokens are enough, as they only have to be signable; no operator gets to judge
        // them.
        auto outcome = run(row, Chain{"at", "tk"}, kDeadAddress);
        EXPECT_TRUE(outcome.returned);
        EXPECT_EQ(outcome.completions, 0);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->messageCode(), platform::net::HTTPErrorCode::CannotConnectToHost);
        EXPECT_FALSE(outcome.error->message().value_or("").empty());
    }
}

TEST_F(OperatorWrappersTest, ATokenReplyWithoutTheValueCompletesWithNone) {
    const auto all = rows();
    // Text that is not JSON, a list, an object lacking the token and a bare null: all of them must
    // complete with no value instead of reporting an error.
    for (const char* reply :
         {"no json at all", R"(["access_token", "token"])", R"({"res_code": 0})", "null"}) {
        // Only the two token rows pick a member out of the reply; the third passes on the reply as
        // it is.
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(all[i].wrapper) + " answered " + reply);
            canned_->answer(all[i].path, {reply});
            auto outcome = run(all[i], Chain{"at", "tk"}, canned_->address());
            EXPECT_FALSE(outcome.error.has_value());
            EXPECT_EQ(outcome.completions, 1);
            EXPECT_EQ(outcome.got, "<no value>");
        }
    }
}

TEST_F(OperatorWrappersTest, FieldsTheSignCannotCoverSendNothing) {
    struct Case {
        const char* what;
        Chain chain;
        std::size_t row;
    };
    const Case cases[] = {
        {"an access token that is not ASCII", {"访问", ""}, 1},
        {"a token with a zero byte", {"at", std::string("tk\0tail", 7)}, 2},
    };
    const auto all = rows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto outcome = run(all[c.row], c.chain);
        EXPECT_FALSE(outcome.returned);
        EXPECT_EQ(outcome.completions, 0);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->messageCode(), Engine::kOperatorUnsignableCode);
        EXPECT_TRUE(operatorSite().received().empty());
    }
}

TEST_F(OperatorWrappersTest, ANumberThatIsNotASCIISendsNoCodeRequest) {
    const Chain chain = chainBefore(2);
    std::optional<OrvRequestError> error;
    auto request = Engine::sharedEngine()->revise_editMobileGetCodeWithAccessToken(
        chain.accessToken, chain.token, "１３９１２３４５６７８", "", [](const json&) {},
        [&](const OrvRequestError& why) { error = why; });
    EXPECT_EQ(request, nullptr);
    // The call has already returned null here, yet the error may arrive only in a later turn, so
    // callers can rely on the callback not running inside the call.
    EXPECT_FALSE(error.has_value()) << "called before the next turn";
    settle();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->messageCode(), Engine::kOperatorUnsignableCode);
    EXPECT_TRUE(operatorSite().sentCodes().empty());
}

// The app and the demo read the operator's credentials under the same names: with the demo
// settings file alone, the whole sequence goes through.
TEST_F(OperatorWrappersTest, TheDemoSettingsFileServesTheAppAndTheDemoAlike) {
    auto& settings = platform::Settings::shared();
    ASSERT_TRUE(settings.loadFile(platform::ProgramTree::path("/settings/demo.json")));
    auto config = demo::DemoConfig::fromSettings(settings);
    // Gives this second server the test's clock, so that the app and the demo agree on the time of
    // the signed requests.
    config.now = [clock = clock()] { return clock->now(); };
    demo::DemoServer own(std::move(config));
    ASSERT_FALSE(own.start().has_value());
    own.writeAddresses(settings);
    Chain chain;
    for (const auto& row : rows()) {
        SCOPED_TRACE(row.wrapper);
        // The address is passed explicitly because run() would otherwise use the fixture's own
        // operator site and not this server's.
        auto outcome = run(row, chain, own.site("operator")->address());
        EXPECT_FALSE(outcome.error.has_value());
        ASSERT_EQ(outcome.completions, 1);
        if (row.keeps) {
            ASSERT_TRUE(outcome.got.is_string());
            chain.*row.keeps = outcome.got.get<std::string>();
        }
    }
    EXPECT_EQ(static_cast<demo::OperatorSite*>(own.site("operator"))->sentCodes().size(), 1u);
}

}  // namespace
}  // namespace gateway::test
