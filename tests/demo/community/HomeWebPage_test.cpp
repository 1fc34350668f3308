/*
 * Fetches the community site's home page over HTTPS from a running demo server and checks whom it
 * greets and where its links lead. Session keys come from the gateway and go back in the Cookie
 * header; the key decides who is greeted, and a user id that disagrees with it signs the visitor
 * out. The site's own record of requests then shows which cookie arrived.
 */
#include "demo/community/HomeWebPage.h"

#include "demo/DemoFixture.h"
#include "demo/community/CommunitySite.h"
#include "demo/core/HtmlPage.h"

namespace demo::test {
namespace {

class HomeWebPageTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }

    // An empty cookie sends no header at all, which is not the same as a header without a value.
    httplib::Result home(const std::string& cookie) {
        httplib::Headers headers;
        if (!cookie.empty()) headers.emplace("Cookie", cookie);
        return secureClient("community").Get(kHomeWebPagePath, headers);
    }
    // A failed request counts as text not found, so the body is never read through a null result.
    static bool has(const httplib::Result& res, const std::string& text) {
        return res && res->body.find(text) != std::string::npos;
    }
};

TEST_F(HomeWebPageTest, GreetsTheUserOfTheLoginCookiesAndOnlyThen) {
    const std::string key = fetchSessionKey("10001");
    const std::string lina = fetchSessionKey("10002");
    // The key alone is enough for a greeting, the user id alone is not. With both, they must
    // belong to the same user: 10001 with lina's key greets nobody.
    struct Case {
        const char* what;
        std::string cookie;
        bool greets;
    } cases[] = {
        {"the app's three cookies", "remoteuserid=10001; remoteuser=zhangwei; session_key=" + key,
         true},
        {"the key alone", "session_key=" + key, true},
        {"no cookie", "", false},
        {"the user id alone", "remoteuserid=10001; remoteuser=zhangwei", false},
        {"an unknown key", "remoteuserid=10001; session_key=0123456789abcdef", false},
        {"an empty key", "remoteuserid=10001; session_key=", false},
        {"another user's key", "remoteuserid=10001; session_key=" + lina, false},
        {"a malformed header", ";;=;session_key", false},
    };
    for (const auto& c : cases) {
        auto res = home(c.cookie);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, 200) << c.what;
        EXPECT_EQ(has(res, "zhangwei，欢迎回来"), c.greets) << c.what;
        EXPECT_EQ(has(res, kHomeSignedOutText), !c.greets) << c.what;
        EXPECT_TRUE(has(res, kHomeAppLinkText)) << c.what;
    }
    EXPECT_TRUE(has(home("session_key=" + lina), "lina，欢迎回来"));

    // The key was accepted above, so the signed-out text now comes from its expiry alone.
    server_->command("sessions expire");
    EXPECT_TRUE(has(home("session_key=" + key), kHomeSignedOutText));
    auto* community = static_cast<CommunitySite*>(server_->site("community"));
    ASSERT_NE(community, nullptr);
    const auto requests = community->webPages().requests();
    ASSERT_FALSE(requests.empty());
    // The last record must be the request just made, with its cookie unchanged although the
    // session is over.
    EXPECT_EQ(requests.back().path, kHomeWebPagePath);
    EXPECT_EQ(requests.back().cookie, "session_key=" + key);
}

TEST_F(HomeWebPageTest, LinksAWebPageAnEscapedAppLinkAndATelephoneNumber) {
    auto res = home("");
    ASSERT_TRUE(res);
    const std::string help = server_->site("community")->address() + kHelpPagePath;
    EXPECT_TRUE(has(res, "<a href=\"" + help + "\">" + kHomeHelpLinkText + "</a>"));
    // The link contains "&" and quotes, so the page is searched for its HTML-escaped form.
    EXPECT_TRUE(has(res, "<a href=\"" + htmlEscaped(kHomeAppLink) + "\">" + kHomeAppLinkText));
    EXPECT_TRUE(has(res, "<a href=\"tel:01088886666\">" + std::string(kHomeTelLinkText)));
    EXPECT_TRUE(std::string(kHomeAppLink).starts_with("kib://jump?id='inner'&link='3,c1001,5,77,"));
    // The app link's values are all percent-escaped: nothing but ASCII on the wire.
    for (unsigned char c : std::string(kHomeAppLink)) EXPECT_LT(c, 0x80);

    auto page = secureClient("community").Get(kHelpPagePath);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_TRUE(has(page, "<title>使用帮助</title>"));
}

}  // namespace
}  // namespace demo::test
