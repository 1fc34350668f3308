/*
 * Walks the operator's code service through its chain of requests: the application's credentials
 * buy an access token, a signed request turns that into a code token, and a second signed request
 * spends the code token on one text message. Each step needs the token of the step before, so the
 * helpers build on one another. Refusals are compared as a pair of HTTP status and "res_code",
 * since several share a status. The remaining tests cover the site's addresses and the credentials
 * in the demo's settings.
 */
#include "demo/operator/OperatorSite.h"

#include <map>
#include <string>

#include "demo/DemoFixture.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Settings.h"

namespace demo::test {
namespace {

using json = nlohmann::json;
using Fields = std::map<std::string, std::string>;

class OperatorSiteTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }

    OperatorSite& site() { return *static_cast<OperatorSite*>(server_->site("operator")); }

    std::string timestamp(double offset = 0) const {
        // `offset` is in seconds and negative for the past. The text holds whole seconds, which is
        // what lets the tests probe the limit one second at a time.
        return platform::DateFormatter("yyyy-MM-dd HH:mm:ss").stringFromDate(clock_.now() + offset);
    }
    // The fields with a timestamp of now and their sign under `secret`.
    Fields signedFields(Fields fields, const std::string& secret = operatorSecret) const {
        // A timestamp already given is kept, so a case can sign a stale or unreadable one.
        if (!fields.count("timestamp")) fields["timestamp"] = timestamp();
        std::string text;
        // The map iterates in name order, which gives the text to sign its fixed order:
        // "access_token=...&app_id=...&timestamp=...". Values go in as they are, without URL
        // encoding. The sign is added only afterwards, so `fields` must not hold one yet.
        for (const auto& [name, value] : fields)
            text += (text.empty() ? "" : "&") + name + "=" + value;
        const auto digest = platform::crypto::hmacSha1(secret, text);
        // The raw 20-byte digest is encoded, not its hex form, which makes a sign of 28
        // characters.
        fields["sign"] =
            platform::crypto::base64Encode(platform::crypto::Bytes(digest.begin(), digest.end()));
        return fields;
    }

    httplib::Result post(const std::string& path, const Fields& fields) {
        httplib::Params params(fields.begin(), fields.end());
        return client("operator").Post(path, params);
    }
    httplib::Result get(const std::string& path, const Fields& fields) {
        httplib::Params params(fields.begin(), fields.end());
        return client("operator").Get(path, params, httplib::Headers{});
    }

    std::string accessToken() {
        // This request carries no timestamp or sign; the secret itself is sent.
        auto res = post("/emp/oauth2/v3/access_token", {{"grant_type", "client_credentials"},
                                                        {"app_id", operatorAppId},
                                                        {"app_secret", operatorSecret}});
        EXPECT_TRUE(res && res->status == 200);
        return parsed(res).value("access_token", "");
    }
    std::string codeToken(const std::string& access) {
        auto res = get("/v2/dm/randcode/token",
                       signedFields({{"app_id", operatorAppId}, {"access_token", access}}));
        EXPECT_TRUE(res && res->status == 200);
        return parsed(res).value("token", "");
    }
    Fields sendFields(const std::string& access, const std::string& token) const {
        // Neither timestamp nor sign is here, so the result has to go through signedFields before
        // it is posted.
        return {{"app_id", operatorAppId},
                {"access_token", access},
                {"phone", "13912345678"},
                {"token", token},
                {"url", "http://127.0.0.5:1/kib/kib/randCode"}};
    }

    // The status and "res_code" of an answer.
    static std::pair<int, json> outcome(const httplib::Result& res) {
        // No reply gives status 0 and a null code, which match no expected pair.
        if (!res) return {0, nullptr};
        return {res->status, parsed(res).value("res_code", json())};
    }
};

TEST_F(OperatorSiteTest, AccessTokenNeedsTheApplicationsCredentials) {
    struct Case {
        const char* what;
        Fields fields;
        int status;
        int code;
    };
    // Each row spoils one field of a good request. A missing secret gets the same answer as a
    // wrong one.
    const Case cases[] = {
        {"another grant",
         {{"grant_type", "password"}, {"app_id", operatorAppId}, {"app_secret", operatorSecret}},
         400,
         10002},
        {"another app",
         {{"grant_type", "client_credentials"}, {"app_id", "1"}, {"app_secret", operatorSecret}},
         401,
         10003},
        {"a wrong secret",
         {{"grant_type", "client_credentials"}, {"app_id", operatorAppId}, {"app_secret", "0f1e"}},
         401,
         10004},
        {"no secret",
         {{"grant_type", "client_credentials"}, {"app_id", operatorAppId}},
         401,
         10004},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outcome(post("/emp/oauth2/v3/access_token", c.fields)),
                  std::make_pair(c.status, json(c.code)));
    }
    const std::string token = accessToken();
    EXPECT_EQ(token.size(), 32u);
    // Asking again gives a new token, which the later tests rely on to have two valid ones at
    // once.
    EXPECT_NE(token, accessToken());
}

TEST_F(OperatorSiteTest, CodeTokenChecksAppTimestampSignAndAccessToken) {
    const std::string access = accessToken();
    const Fields good{{"app_id", operatorAppId}, {"access_token", access}};
    // Works on a copy of `good`, so the cases do not affect one another.
    auto withField = [&](std::string name, std::string value) {
        Fields fields = good;
        fields[std::move(name)] = std::move(value);
        return fields;
    };
    struct Case {
        const char* what;
        Fields fields;
        int status;
        json code;
    };
    // The timestamp may be 300 seconds old: -300 passes, while -301 and 301 are refused. Apart
    // from the two sign cases, every row is signed correctly after its change, so its refusal
    // comes from the changed field and not from the sign.
    const Case cases[] = {
        {"a good request", signedFields(good), 200, 0},
        {"another app", signedFields(withField("app_id", "380000000000000000")), 401, 10003},
        {"a stale timestamp", signedFields(withField("timestamp", timestamp(-301))), 400, 10005},
        {"a timestamp ahead", signedFields(withField("timestamp", timestamp(301))), 400, 10005},
        {"a timestamp at the edge", signedFields(withField("timestamp", timestamp(-300))), 200, 0},
        {"an unreadable timestamp", signedFields(withField("timestamp", "yesterday")), 400, 10005},
        {"a sign under another secret", signedFields(good, "ffffffffffffffffffffffffffffffff"), 401,
         10006},
        {"no sign", withField("timestamp", timestamp()), 401, 10006},
        {"an access token the operator never gave", signedFields(withField("access_token", "x")),
         401, 10007},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(outcome(get("/v2/dm/randcode/token", c.fields)),
                  std::make_pair(c.status, c.code));
    }
    // The sign covers every field: one changed after signing is refused.
    Fields changed = signedFields(good);
    // The new access token is itself valid, so code 10006 shows that the sign was refused, not the
    // token.
    changed["access_token"] = accessToken();
    EXPECT_EQ(outcome(get("/v2/dm/randcode/token", changed)).second, 10006);
}

TEST_F(OperatorSiteTest, ACodeTokenSendsOneCodeForItsAccessToken) {
    const std::string access = accessToken();
    const std::string other = accessToken();
    std::string token = codeToken(access);

    // The code token is bound to the access token it was issued for; another valid one cannot
    // spend it.
    EXPECT_EQ(outcome(post("/v2/dm/randcode/send", signedFields(sendFields(other, token)))),
              std::make_pair(401, json(10010)));
    auto bad = sendFields(access, token);
    // Ten digits, one short of a mobile number. This refusal does not use up the code token, as
    // the next send succeeds with the same one.
    bad["phone"] = "1391234567";
    EXPECT_EQ(outcome(post("/v2/dm/randcode/send", signedFields(bad))),
              std::make_pair(400, json(10008)));

    auto sent = post("/v2/dm/randcode/send", signedFields(sendFields(access, token)));
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status, 200);
    const std::string identifier = parsed(sent).value("identifier", "");
    EXPECT_FALSE(identifier.empty());
    EXPECT_EQ(outcome(post("/v2/dm/randcode/send", signedFields(sendFields(access, token)))),
              std::make_pair(401, json(10010)))
        << "a code token serves one code";

    auto codes = site().sentCodes();
    // Only the accepted send is recorded; the three refused ones leave no entry.
    ASSERT_EQ(codes.size(), 1u);
    EXPECT_EQ(codes[0].phone, "13912345678");
    EXPECT_EQ(codes[0].identifier, identifier);
    EXPECT_EQ(codes[0].code.size(), 6u);
    EXPECT_NE(server_->command("operator codes").text.find("13912345678 " + codes[0].code),
              std::string::npos);
    EXPECT_TRUE(server_->command("operator clear").ok);
    EXPECT_EQ(server_->command("operator codes").text, "no code sent\n");
    EXPECT_FALSE(server_->command("operator sometimes").ok);
}

TEST_F(OperatorSiteTest, ARepeatedFieldIsRefused) {
    // Built as Params, a multimap, because Fields would keep only one "app_id". The request is
    // refused although one of the two values is the right one.
    httplib::Params params{{"grant_type", "client_credentials"},
                           {"app_id", operatorAppId},
                           {"app_secret", operatorSecret},
                           {"app_id", "1"}};
    auto res = client("operator").Post("/emp/oauth2/v3/access_token", params);
    EXPECT_EQ(outcome(res), std::make_pair(400, json(10001)));
}

TEST_F(OperatorSiteTest, WithoutASecretEveryRequestIsRefused) {
    // Cleared while the demo is running, so the requests below meet an empty secret.
    server_->context().config.operatorAppSecret.clear();
    // The secret sent equals the configured one, both being empty, and is refused all the same: a
    // plain comparison would let it through.
    EXPECT_EQ(outcome(post("/emp/oauth2/v3/access_token", {{"grant_type", "client_credentials"},
                                                           {"app_id", operatorAppId},
                                                           {"app_secret", ""}})),
              std::make_pair(401, json(10004)));
    // Likewise signed with the empty secret, so the sign would match if it were computed. The
    // refusal names the sign, not the unknown access token.
    EXPECT_EQ(outcome(get("/v2/dm/randcode/token",
                          signedFields({{"app_id", operatorAppId}, {"access_token", "x"}}, ""))),
              std::make_pair(401, json(10006)));
}

TEST_F(OperatorSiteTest, ItsAddressGoesToBothOperatorSettings) {
    platform::Settings settings;
    server_->writeAddresses(settings);
    EXPECT_EQ(settings.string("operator.oauthAddress"), site().address());
    EXPECT_EQ(settings.string("operator.openApiAddress"), site().address());
    EXPECT_EQ(site().address().rfind("http://127.0.0.9:", 0), 0u);
}

// Needs no running demo: it loads the default settings file and looks only at the form of the
// values.
TEST(OperatorSettingsTest, TheDemoSettingsNameCredentialsOfTheOperatorsShape) {
    platform::Settings settings;
    ASSERT_TRUE(settings.loadFile(defaultSettingsFile()));
    auto config = DemoConfig::fromSettings(settings);
    auto digits = [](const std::string& t) {
        return t.find_first_not_of("0123456789") == std::string::npos;
    };
    // The length check also rules out an empty value, which `digits` would accept.
    EXPECT_EQ(config.operatorAppId.size(), 18u);
    EXPECT_TRUE(digits(config.operatorAppId));
    EXPECT_EQ(config.operatorAppSecret.size(), 32u);
    EXPECT_EQ(config.operatorAppSecret.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace demo::test
