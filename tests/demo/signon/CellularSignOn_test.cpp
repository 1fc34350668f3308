/*
 * Tests two steps that depend on each other: the account service exchanges a refresh token for an
 * access token, and the sign-on address accepts that token inside an encrypted sign. Helpers build
 * the refresh query, encrypt the sign text as the app does and send it, and the tests then follow
 * the redirect to the session cookies. Expiry times come from the demo clock, so they can be moved
 * past their limits without waiting. The last test calls readCellularSign directly, with no
 * server.
 */
#include <nlohmann/json.hpp>

#include "demo/signon/CellularSign.h"
#include "demo/signon/SignOnFixture.h"

namespace demo::test {
namespace {

// The account service's token refresh and the mobile-network sign-on that takes its token, as
// the app uses them one after the other.
class CellularSignOnTest : public SignOnFixture {
  protected:
    httplib::Result refresh(const std::string& query) {
        return secureClient("account").Get("/api/oauth2/refreshToken.do?" + query);
    }
    static std::string refreshQuery(const std::string& token,
                                    const std::string& client = clientKey) {
        return "clientId=" + client + "&refreshToken=" + token +
               "&grantType=refresh_token&format=json";
    }
    // The sign the app makes of "_expire=<ms>" and the fields, AES-128-CBC under the sign-on key.
    static std::string signOf(const std::string& text, const std::string& key = signOnKey) {
        // The key must be 16 bytes for AES-128. The result is dereferenced unchecked below, so a
        // replacement key passed by a test needs that length too.
        auto cipher = platform::crypto::aes128CbcEncrypt(platform::crypto::toBytes(key),
                                                         platform::crypto::toBytes(aesIV),
                                                         platform::crypto::toBytes(text));
        return platform::crypto::base64Encode(*cipher);
    }
    long long expiry() const {
        // The time is rounded up to a whole millisecond and 30 minutes are added.
        return static_cast<long long>(std::ceil(clock_.now() * 1000)) + 1800000;
    }
    httplib::Result signOn(const std::string& sign, const std::string& extra = "&mn=true") {
        // Base64 may contain "+", "/" and "=", so the sign is percent-encoded; a bare "+" in a
        // query would be read as a space.
        return secureClient("sso").Get("/cas/vantrell/free/sync/login?" + signOnQuery() + extra +
                                       "&sign=" + httplib::detail::encode_query_param(sign));
    }
    std::string freshAccessToken(const std::string& refreshToken = "rt-zhangwei-3f9c0d") {
        auto res = refresh(refreshQuery(refreshToken));
        EXPECT_TRUE(res && res->status == 200);
        auto body = parsed(res);
        return body.is_object() ? body.value("accessToken", "") : "";
    }
};

TEST_F(CellularSignOnTest, ARefreshedTokenSignsTheAccountsUserIn) {
    auto res = refresh(refreshQuery("rt-zhangwei-3f9c0d"));
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    ASSERT_EQ(res->status, 200) << res->body;
    auto body = parsed(res);
    ASSERT_TRUE(body.is_object());
    EXPECT_EQ(body["refreshToken"], "rt-zhangwei-3f9c0d");
    EXPECT_EQ(body["openId"], "op-zhangwei-8a41");
    EXPECT_GT(body["expiresIn"].get<long long>(), 0);
    const std::string token = body["accessToken"];
    ASSERT_FALSE(token.empty());
    // A second refresh issues a different access token. The sign below still uses the first one,
    // so issuing another does not cancel it.
    EXPECT_NE(freshAccessToken(), token);

    // The app's sign: the expiry, then every field of the reply plus the stored result.
    const std::string text =
        "_expire=" + std::to_string(expiry()) + "&accessToken=" + token +
        "&expiresIn=7200&openId=op-zhangwei-8a41&refreshToken=" + "rt-zhangwei-3f9c0d&result=0";
    auto signedOn = signOn(signOf(text));
    ASSERT_TRUE(signedOn);
    ASSERT_EQ(signedOn->status, 302) << signedOn->body;
    // The sign-on answers only with a redirect; the cookies checked here come from following its
    // address.
    auto cookies = arrive(signedOn->get_header_value("Location"));
    EXPECT_EQ(cookies["remoteuserid"], "10001");
    EXPECT_EQ(cookies["remoteuser"], "zhangwei");
    EXPECT_EQ(gatewayUserOf(cookies["session_key"]), "10001");
}

TEST_F(CellularSignOnTest, TheRefreshChecksClientGrantFormatAndToken) {
    struct Case {
        std::string query;
        int status;
        const char* error;
    };
    // Apart from the first row, each query breaks one thing, so the error names the check that
    // refused it. Leaving out clientId counts as a wrong client.
    const Case cases[] = {
        {refreshQuery("rt-lina-71d0e5"), 200, ""},
        {refreshQuery("rt-zhangwei-3f9c0d", "0000000000"), 401, "invalid_client"},
        {"refreshToken=rt-lina-71d0e5&grantType=refresh_token&format=json", 401, "invalid_client"},
        {refreshQuery("rt-unknown"), 400, "invalid_grant"},
        {refreshQuery(""), 400, "invalid_grant"},
        {"clientId=" + std::string(clientKey) +
             "&refreshToken=rt-lina-71d0e5&grantType=password&format=json",
         400, "unsupported_grant_type"},
        {"clientId=" + std::string(clientKey) +
             "&refreshToken=rt-lina-71d0e5&grantType=refresh_token&format=xml",
         400, "invalid_request"},
    };
    for (const auto& c : cases) {
        auto res = refresh(c.query);
        ASSERT_TRUE(res) << c.query;
        EXPECT_EQ(res->status, c.status) << c.query;
        // The successful row has no error to compare, so its empty text is skipped.
        if (c.status != 200) EXPECT_EQ(parsed(res)["error"], c.error) << c.query;
    }
}

TEST_F(CellularSignOnTest, ASignThatIsStaleForeignOrNotTheDemosIsRefused) {
    const std::string token = freshAccessToken();
    auto textWith = [&](long long expire, const std::string& accessToken) {
        return "_expire=" + std::to_string(expire) + "&accessToken=" + accessToken;
    };
    struct Case {
        std::string sign;
        int status;
    };
    // A sign that cannot be decrypted or has no numeric "_expire" gets 400; one that can be read
    // but is not acceptable gets 403. The limit works in both directions: an expiry 1 ms in the
    // past is refused, and so is one 90 minutes ahead, although 30 minutes is accepted. The first
    // row shows that the access token is the only field needed besides the expiry.
    const Case cases[] = {
        {signOf(textWith(expiry(), token)), 302},
        {signOf(textWith(expiry(), "not-issued")), 403},
        {signOf("_expire=" + std::to_string(expiry())), 403},
        {signOf(textWith(nowMillis() - 1, token)), 403},
        {signOf(textWith(expiry() + 3600000, token)), 403},
        {signOf(textWith(expiry(), token), "WrongKey16bytes!"), 400},
        {signOf("accessToken=" + token), 400},
        {signOf("_expire=soon&accessToken=" + token), 400},
        {"not base64 at all", 400},
        {"", 400},
    };
    for (const auto& c : cases) {
        auto res = signOn(c.sign);
        ASSERT_TRUE(res) << c.sign;
        EXPECT_EQ(res->status, c.status) << c.sign << "\n" << res->body;
    }
    auto notMobile = signOn(signOf(textWith(expiry(), token)), "&mn=false");
    ASSERT_TRUE(notMobile);
    EXPECT_EQ(notMobile->status, 400);

    // An access token lives as long as the service said.
    clock_.advance(server_->context().config.accessTokenLifetime + 1);
    // The sign is made after the clock has moved, so its own expiry is fresh and the token's age
    // is the reason for the refusal.
    auto lapsed = signOn(signOf(textWith(expiry(), token)));
    ASSERT_TRUE(lapsed);
    EXPECT_EQ(lapsed->status, 403);
}

TEST(CellularSignTest, ReadsTheFieldsInTheOrderTheAppWroteThem) {
    auto cipher = platform::crypto::aes128CbcEncrypt(
        platform::crypto::toBytes(signOnKey), platform::crypto::toBytes(aesIV),
        platform::crypto::toBytes("_expire=1700000000000&b=2&a=1&empty=&=x&c=3=4"));
    std::string base64 = platform::crypto::base64Encode(*cipher);
    // This imitates a query in which "+" was decoded to a space; the reader has to undo it.
    for (char& c : base64) {
        if (c == '+') c = ' ';
    }
    auto sign = readCellularSign(base64, signOnKey, aesIV);
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->expireMillis, 1700000000000);
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // Fields keep their order, "_expire" is taken out, and each one is split at its first "=", so
    // "c=3=4" gives "3=4". An empty name or value is kept.
    EXPECT_EQ(sign->fields,
              (Fields{{"b", "2"}, {"a", "1"}, {"empty", ""}, {"", "x"}, {"c", "3=4"}}));
    EXPECT_EQ(sign->field("c"), "3=4");
    // A name that was not sent gives no value, unlike "empty", which is present with an empty one.
    EXPECT_FALSE(sign->field("d"));
    EXPECT_FALSE(readCellularSign(base64, "short", aesIV));
    EXPECT_FALSE(readCellularSign(base64, signOnKey, "short"));
    // Eight base64 characters decode to 6 bytes, less than one 16-byte AES block.
    EXPECT_FALSE(readCellularSign(base64.substr(0, 8), signOnKey, aesIV));
    // These decode to 7500 bytes, which is not a multiple of 16.
    EXPECT_FALSE(readCellularSign(std::string(10000, 'A'), signOnKey, aesIV));
}

}  // namespace
}  // namespace demo::test
