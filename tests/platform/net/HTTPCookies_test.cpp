/*
 * Checks that cookies set by the server are stored, filtered and sent back on later requests. The
 * echo routes answer with the Cookie header they received, so a reply's body shows what the client
 * sent.
 */
#include "NetTestFixture.h"
#include "platform/net/CookieStorage.h"

namespace platform::net::testing {
namespace {

class HTTPCookiesTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        auto& s = server.server();
        s.Get("/app/login", [](const httplib::Request&, httplib::Response& res) {
            // httplib adds each header rather than replacing the last. sid has no Path and so
            // defaults to /app, the folder of the login URL; short applies to the whole host;
            // foreign names a domain this host does not belong to and must be dropped.
            res.set_header("Set-Cookie", "sid=abc");
            res.set_header("Set-Cookie", "short=1; Max-Age=10; Path=/");
            res.set_header("Set-Cookie", "foreign=x; Domain=example.com");
            res.set_content("in", "text/plain");
        });
        s.Get("/sso", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session_key=K1; Path=/");
            res.status = 302;
            res.set_header("Location", "/app/echo");
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        };
        s.Get("/app/echo", echo);
        s.Get("/other", echo);
        ASSERT_TRUE(server.start());
    }

    std::string cookieSentTo(const std::string& url, bool skip = false) {
        auto op = client->operation(url);
        op->setSkipsCookies(skip);
        return run(op).body;
    }
};

TEST_F(HTTPCookiesTest, SetCookieComesBackInTheNextRequestByPath) {
    run(client->operation(server.url("/app/login")));

    // sid comes first because its path is longer; /other lies outside /app and gets only short.
    EXPECT_EQ(cookieSentTo(server.url("/app/echo")), "sid=abc; short=1");
    EXPECT_EQ(cookieSentTo(server.url("/other")), "short=1");
    EXPECT_EQ(cookieSentTo(server.url("/app/echo"), true), "");
    // Another host name for the same server is another site.
    EXPECT_EQ(cookieSentTo(server.url("/app/echo", "localhost")), "");

    clock->advance(11);
    EXPECT_EQ(cookieSentTo(server.url("/app/echo")), "sid=abc");
    // Only sid is left: short has outlived its Max-Age of 10 and foreign was not stored.
    EXPECT_EQ(CookieStorage::shared()->cookies().size(), 1u);
}

TEST_F(HTTPCookiesTest, CookiesSetOnARedirectReachTheNextHopAndTheStore) {
    auto outcome = run(client->operation(server.url("/sso")));
    EXPECT_EQ(outcome.completions, 1);
    // The body comes from /app/echo after the redirect, so the cookie was picked up within a
    // single operation.
    EXPECT_EQ(outcome.body, "session_key=K1");
    auto stored = CookieStorage::shared()->cookiesForURL(server.url("/"));
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value, "K1");
}

TEST_F(HTTPCookiesTest, AnExplicitCookieHeaderReplacesTheStoredOnes) {
    run(client->operation(server.url("/app/login")));
    auto op = client->operation(server.url("/app/echo"));
    op->setHeader("Cookie", "mine=1");
    EXPECT_EQ(run(op).body, "mine=1");
}

}  // namespace
}  // namespace platform::net::testing
