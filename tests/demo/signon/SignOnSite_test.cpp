/*
 * Walks the demo's sign-on from the login page to a session at the gateway. A test loads the page,
 * posts its form and follows the redirect, whose ticket the gateway's arrival address turns into
 * cookies naming the user. Forms are sent in two ways: through the parsed page, as a browser
 * would, or as a hand-written body, so that a single field can be wrong or missing. Some tests
 * skip the login and have the server issue a ticket directly, which lets them try the arrival
 * alone and age a ticket with the fixture's clock.
 */
#include "demo/signon/SignOnSite.h"
#include "platform/foundation/ProgramTree.h"

#include "demo/signon/SignOnFixture.h"
#include "platform/foundation/Settings.h"
#include "platform/web/HTMLForm.h"

namespace demo::test {
namespace {

class SignOnSiteTest : public SignOnFixture {
  protected:
    // Gives a path and query without the host, because the client is already bound to the site;
    // submit() puts the site's address in front where a full one is needed. The service and
    // loginAction values are addresses themselves, so they are encoded to keep their own
    // punctuation out of this query.
    std::string loginTarget() const {
        return "/cas/login?" + signOnQuery() + "&loginAction=" +
               httplib::detail::encode_query_param(server_->site("sso")->address() + "/cas/login") +
               "&";
    }
    // A failed request yields an empty document instead of a null pointer, so callers can still
    // look up elements and fail on the one they miss.
    std::shared_ptr<platform::HTMLDocument> loginPage() {
        auto res = secureClient("sso").Get(loginTarget());
        EXPECT_TRUE(res) << (res ? "" : httplib::to_string(res.error()));
        if (!res) return platform::HTMLDocument::parse("");
        EXPECT_EQ(res->status, 200);
        return platform::HTMLDocument::parse(res->body);
    }
    // Fills the login page's form as a person does and sends what the browser would.
    httplib::Result submit(const std::string& userName, const std::string& password) {
        auto page = loginPage();
        auto* name = page->elementById("uname");
        auto* secret = page->elementById("pwd");
        auto* form = page->elementById("ssoLoginForm");
        EXPECT_TRUE(name && secret && form);
        // EXPECT_TRUE records a failure but runs on, so this return keeps the missing elements
        // from being dereferenced below.
        if (!name || !secret || !form) return httplib::Result(nullptr, httplib::Error::Unknown);
        name->setValue(userName);
        secret->setValue(password);
        platform::HTMLForm html(*form);
        // The form works out its target from the page's full address and counts the default button
        // as the one pressed, so method, URL and body all come from the page and not from the
        // test.
        auto sent =
            html.submission(server_->site("sso")->address() + loginTarget(), html.defaultButton());
        EXPECT_TRUE(sent);
        EXPECT_EQ(sent->method, "POST");
        const std::string prefix = server_->site("sso")->address();
        // The submission's URL is absolute while the client wants a path, so the site's address is
        // cut off its front.
        return secureClient("sso").Post(sent->url.substr(prefix.size()), sent->body,
                                        "application/x-www-form-urlencoded");
    }
    // Sends a body as written to the address the login page was loaded from, with no help from the
    // form: a captcha or password left out here really is absent from the request.
    httplib::Result repost(const std::string& body) {
        return secureClient("sso").Post(loginTarget(), body, "application/x-www-form-urlencoded");
    }
};

TEST_F(SignOnSiteTest, TheLoginPageCarriesTheFormTheAppFillsAndItsTwoLinks) {
    auto page = loginPage();
    auto* form = page->elementById("ssoLoginForm");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->name(), "ssoLoginForm");
    EXPECT_EQ(form->attribute("method"), "POST");
    EXPECT_EQ(attributeOf(*page, "uname", "name"), "username");
    EXPECT_EQ(attributeOf(*page, "pwd", "name"), "password");
    EXPECT_EQ(attributeOf(*page, "pwd", "type"), "password");
    // The captcha field is hidden and already holds its value, so a person fills in only the name
    // and password and the form still sends all three.
    auto captchas = page->elementsByName("captcha");
    ASSERT_EQ(captchas.size(), 1u);
    EXPECT_EQ(captchas[0]->attribute("type"), "hidden");
    EXPECT_EQ(captchas[0]->value(), captcha);
    platform::HTMLForm html(*form);
    ASSERT_TRUE(html.defaultButton());
    EXPECT_EQ(html.defaultButton()->textContent(), "登录");

    std::map<std::string, std::string> links;
    // Keyed by the visible text, so a link whose wording changes reads as an empty address below.
    for (auto* a : page->elementsByTagName("a"))
        links[a->textContent()] = a->attribute("href").value_or("");
    EXPECT_EQ(links["门户首页"], server_->site("portal")->address() + "/");
    EXPECT_EQ(links["手机号登录"], server_->site("operator")->address());
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". Both links leave the HTTPS login page for plain HTTP sites.
    EXPECT_EQ(links["门户首页"].rfind("http://", 0), 0u);
    EXPECT_EQ(links["手机号登录"].rfind("http://", 0), 0u);
}

TEST_F(SignOnSiteTest, TheFormSignsTheDemoUserInAndTheGatewayTakesTheSessionKey) {
    auto res = submit("zhangwei", "demo-pass-1");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 302) << res->body;
    const std::string location = res->get_header_value("Location");
    ASSERT_EQ(location.rfind(sessionArrival() + "?ticket=ST-", 0), 0u) << location;

    auto cookies = arrive(location);
    EXPECT_EQ(cookies["remoteuserid"], "10001");
    EXPECT_EQ(cookies["remoteuser"], "zhangwei");
    ASSERT_FALSE(cookies["session_key"].empty());
    // The cookies alone could be right while the key is useless, so the key is used for a real
    // gateway call and the user recorded for that call must be the same 10001.
    EXPECT_EQ(gatewayUserOf(cookies["session_key"]), "10001");

    // A ticket serves once.
    EXPECT_TRUE(arrive(location).empty());
}

TEST_F(SignOnSiteTest, WrongCredentialsOrCaptchaShowTheLoginPageAgain) {
    // Starts with "&" so that it can be put straight after the password, even an empty one.
    const std::string good =
        std::string("&captcha=") + httplib::detail::encode_query_param(captcha);
    struct Case {
        std::string body;
        bool signsIn;
    };
    // The first two bodies are good. The others each spoil one thing: another user's password, an
    // empty password, an unknown name, an empty name, a wrong captcha, no captcha, and the right
    // password in the wrong letter case.
    const Case cases[] = {
        {"username=zhangwei&password=demo-pass-1" + good, true},
        {"username=lina&password=demo-pass-2" + good, true},
        {"username=zhangwei&password=demo-pass-2" + good, false},
        {"username=zhangwei&password=" + good, false},
        {"username=nobody&password=demo-pass-1" + good, false},
        {"username=&password=" + good, false},
        {"username=zhangwei&password=demo-pass-1&captcha=wrong", false},
        {"username=zhangwei&password=demo-pass-1", false},
        {"username=zhangwei&password=DEMO-PASS-1" + good, false},
    };
    for (const auto& c : cases) {
        auto res = repost(c.body);
        ASSERT_TRUE(res) << c.body;
        if (c.signsIn) {
            EXPECT_EQ(res->status, 302) << c.body;
            continue;
        }
        // A refused login is an ordinary page with status 200, so the message and the form in the
        // body are what tell it from other pages.
        EXPECT_EQ(res->status, 200) << c.body;
        EXPECT_NE(res->body.find("用户名或密码错误"), std::string::npos) << c.body;
        EXPECT_NE(res->body.find("ssoLoginForm"), std::string::npos) << c.body;
    }
    EXPECT_EQ(submit("lina", "wrong")->status, 200);
}

TEST_F(SignOnSiteTest, OnlyTheGatewaysArrivalOnTheDemoDomainGetsATicket) {
    // The credentials and captcha are good, so a refusal below can only come from the query.
    const std::string form = "username=zhangwei&password=demo-pass-1&captcha=" +
                             httplib::detail::encode_query_param(captcha);
    const std::string arrival = sessionArrival();
    // In order: a foreign host, the right path on another of the demo's sites, no service, a wrong
    // domain, and no domain. The second shows that matching the path is not enough.
    const std::string elsewhere[] = {
        "domain=velmar&service=" + httplib::detail::encode_query_param("http://evil.example/x"),
        "domain=velmar&service=" +
            httplib::detail::encode_query_param(server_->site("homeSite")->address() +
                                                "/external-session/60001"),
        "domain=velmar",
        "domain=other&service=" + httplib::detail::encode_query_param(arrival),
        "service=" + httplib::detail::encode_query_param(arrival),
    };
    for (const auto& query : elsewhere) {
        auto res = secureClient("sso").Post("/cas/login?" + query, form,
                                            "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << query;
        EXPECT_EQ(res->status, 400) << query;
        EXPECT_EQ(res->body.find("ST-"), std::string::npos) << query;
    }
}

TEST_F(SignOnSiteTest, ArrivalWithoutAGoodTicketSetsNoCookie) {
    auto ticket = server_->signOn().issueTicket("10002");
    const std::string arrival = sessionArrival();
    // No ticket, an empty one, a made-up one, and the real one without its first three characters.
    // None of these may use up the real ticket.
    for (const std::string& address : {arrival, arrival + "?ticket=", arrival + "?ticket=ST-0123",
                                       arrival + "?ticket=" + ticket.substr(3)}) {
        EXPECT_TRUE(arrive(address).empty()) << address;
    }
    // The same ticket for another application is refused and stays unused.
    auto other = client("gateway").Get("/external-session/60002?ticket=" + ticket);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    EXPECT_EQ(other->get_header_value_count("Set-Cookie"), 0u);

    // One past the lifetime. No arrival has accepted this ticket yet, so its age is the reason
    // left for refusing it.
    clock_.advance(server_->context().config.ticketLifetime + 1);
    EXPECT_TRUE(arrive(arrival + "?ticket=" + ticket).empty());

    // Issued after the clock moved, so its lifetime counts from the new time; its success shows
    // that the arrival address itself still works.
    auto fresh = server_->signOn().issueTicket("10002");
    auto cookies = arrive(arrival + "?ticket=" + fresh);
    EXPECT_EQ(cookies["remoteuser"], "lina");
}

TEST_F(SignOnSiteTest, AWeakPasswordPassesThroughTheResetNoticeOnItsWayToTheService) {
    // The password is accepted, but the redirect leads to a notice on the sign-on site and not yet
    // to the gateway.
    auto res = submit("wangfang", "123456");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 302);
    const std::string notice = res->get_header_value("Location");
    const std::string origin = server_->site("sso")->address();
    ASSERT_EQ(notice.rfind(origin + "/cas/weakpasswordreset?", 0), 0u) << notice;
    auto page = secureClient("sso").Get(notice.substr(origin.size()));
    ASSERT_TRUE(page);
    ASSERT_EQ(page->status, 200);
    auto document = platform::HTMLDocument::parse(page->body);
    auto links = document->elementsByTagName("a");
    ASSERT_EQ(links.size(), 1u);
    // The notice's only link carries the ticket onward; arrive() also checks that the address
    // belongs to the gateway.
    const std::string next = links[0]->attribute("href").value_or("");
    EXPECT_EQ(arrive(next)["remoteuserid"], "10004");
}

TEST_F(SignOnSiteTest, TheAddressesTheAppReadsAreWrittenWithTheDemoCa) {
    platform::Settings settings;
    server_->writeAddresses(settings);
    EXPECT_EQ(settings.string("net.trustedCAFile"),
              platform::ProgramTree::path("/build/demo-ca/ca.pem"));
    // The prefix stops at the colon, which fixes scheme and host but leaves the port open.
    EXPECT_EQ(settings.string("sso.address").rfind("https://127.0.0.10:", 0), 0u);
    EXPECT_EQ(settings.string("account.oauthAddress"),
              server_->site("account")->address() + "/api/oauth2");
    EXPECT_EQ(settings.string("account.oauthAddress").rfind("https://127.0.0.11:", 0), 0u);
    EXPECT_EQ(settings.string("account.openPlatformAddress"), server_->site("operator")->address());
    EXPECT_EQ(settings.string("portal.address").rfind("http://127.0.0.12:", 0), 0u);
    EXPECT_EQ(settings.string("personalCentre.address").rfind("http://127.0.0.13:", 0), 0u);
}

}  // namespace
}  // namespace demo::test
