// A page of the module's trusted web host served over plain http: from a login page and from the
// my page, a link, a script and the server's redirect all lead there, and none loads it, so no
// bridge reaches it. The same page over https loads and its bridge answers.

#include <gtest/gtest.h>

#include "account/Tovra.h"
#include "account/pages/TovraAuthUserViewController.h"
#include "demo/account/AccountPageSite.h"
#include "tests/app/account/support/LoginPagesFixture.h"
#include "tests/app/support/CannedSite.h"

namespace {

using Json = nlohmann::json;
using gateway::test::CannedSite;

// Both sites answer kOutsidePath with the same page, so a different outcome for it comes from the
// site reached and not from the content. Only the https site answers kHopPath, with a redirect to
// the plain page.
constexpr const char* kOutsidePath = "/outside/bridge.do";
constexpr const char* kHopPath = "/outside/hop.do";

// The fixture adds two canned sites to the demo server, gives them their answers in SetUp, and
// offers one shared check that walks from the https page towards the plain one. Each test first
// opens a page of its own kind, shows that the bridge works over https, then hands its web view to
// that check.
class TovraPlainTrustedPageTest : public account::test::LoginPagesFixture {
  protected:
    void addSites(demo::DemoServer& server) override {
        // Both on the web host the module trusts; only the scheme differs.
        const std::string host = demo::AccountPageSite::kWebHost;
        // The server owns the site; `plain` and `secure` are borrowed pointers. The cast holds
        // because the object added is the CannedSite made on this line. SetUp uses both pointers
        // as soon as the base SetUp returns, so they must be set by then.
        plain = &static_cast<CannedSite&>(
            server.addSite(std::make_unique<CannedSite>("plainAccountWeb", host)));
        secure = &static_cast<CannedSite&>(
            server.addSite(std::make_unique<CannedSite>("secureAccountWeb", host, true)));
    }
    void SetUp() override {
        LoginPagesFixture::SetUp();
        // The probe writes "bridge object" where JSKitOnClient exists and "bridge undefined" where
        // it does not. The button's JSON is written with &quot; because its onclick attribute is
        // itself in double quotes; the script receives {"result":1}.
        const std::string page =
            "<title>外页</title><p id='bridge'>未查</p>"
            "<div onclick=\"document.getElementById('bridge').textContent = 'bridge ' + "
            "typeof JSKitOnClient\">查桥</div>"
            "<button type='button' onclick=\"JSKitOnClient.methodWithJsonPara("
            "'{&quot;result&quot;:1}')\">回传</button>"
            "<a href='" +
            plainPage() + "'>明文链接</a><a href='" + kHopPath +
            "'>转去明文</a>"
            "<div onclick=\"location.href = '" +
            plainPage() + "'\">脚本去明文</div>";
        for (CannedSite* site : {plain, secure})
            site->answer(kOutsidePath, {page, "text/html; charset=utf-8"});
        // The link to this path is an https address on the same site as the page, so only the
        // target of the 302 is plain http.
        secure->answer(kHopPath, {"", "text/html", 302, plainPage()});
        init();
    }
    std::string plainPage() const { return plain->address() + kOutsidePath; }
    std::string securePage() const { return secure->address() + kOutsidePath; }

    // On the https page in `web`: each way to the plain one is refused before any request.
    void expectNoWayReachesThePlainPage(const std::shared_ptr<platform::WebView>& web) {
        // A baseline, because the calling test has already loaded the https page through this
        // site.
        const auto asked = secure->seen().size();
        const struct {
            const char* way;
            std::function<platform::DriverResult()> step;
        } ways[] = {
            {"a link", [this] { return driver.webLink("明文链接"); }},
            {"a script", [this] { return driver.tap("脚本去明文"); }},
            {"a redirect", [this] { return driver.webLink("转去明文"); }},
        };
        for (const auto& way : ways) {
            // Each way starts from a freshly loaded https page, so the one before it cannot leave
            // the view elsewhere.
            web->loadRequest(platform::URLRequest::requestWithURL(securePage()));
            advance(1);
            // Without this check a page that never loaded would also pass the "not the plain page"
            // test below. A failed ASSERT leaves only this helper; the calling test runs on.
            ASSERT_EQ(web->request()->URL, securePage()) << way.way;
            ASSERT_TRUE(way.step()) << way.way;
            advance(1);
            EXPECT_NE(web->request()->URL, plainPage()) << way.way;
        }
        // The view's address alone would not show a request that was sent and then dropped, so the
        // plain site's own record is checked as well.
        EXPECT_TRUE(plain->seen().empty()) << "the plain page was never asked for";
        // The hop itself is asked for over https, so it counts here: 3 page loads + 1 hop = 4. The
        // link and the script add nothing, as they point straight at the plain site.
        EXPECT_EQ(secure->seen().size(), asked + 4) << "three times the page, once the redirect";
    }

    CannedSite* plain = nullptr;
    CannedSite* secure = nullptr;
};

TEST_F(TovraPlainTrustedPageTest, TheLoginPageGivesItsBridgeOnlyToTheHttpsPage) {
    account::test::LoginOutcome out;
    login(out);
    auto shown = page();
    ASSERT_TRUE(shown);
    shown->webView()->loadRequest(platform::URLRequest::requestWithURL(securePage()));
    advance(1);
    ASSERT_TRUE(driver.tap("查桥")) << pageText();
    // Proves the probe can find a bridge at all, so the refusals that follow are not those of a
    // page without one.
    EXPECT_NE(pageText().find("bridge object"), std::string::npos) << pageText();

    expectNoWayReachesThePlainPage(shown->webView());
    // Neither loading outside pages nor being refused one may end the login, so no callback has
    // run.
    EXPECT_EQ(out.calls, 0);
}

TEST_F(TovraPlainTrustedPageTest, TheMyPageAnswersOnlyTheHttpsPage) {
    std::vector<Json> results;
    std::vector<TovraError> errors;
    Tovra::openMyPage(
        demo().command("account token zhangwei").text, hostPage(),
        [&results](const Json& result) { results.push_back(result); },
        [&errors](const TovraError& error) { errors.push_back(error); });
    advance(2);
    auto mine = presentedPage<TovraAuthUserViewController>();
    ASSERT_TRUE(mine);
    mine->webView()->loadRequest(platform::URLRequest::requestWithURL(securePage()));
    advance(1);
    // The tap runs the page's own script, so the JSON travels from the page through the bridge to
    // the result callback given to openMyPage.
    ASSERT_TRUE(driver.tap("回传")) << webText(mine->webView());
    advance(1);
    ASSERT_EQ(results.size(), 1u) << "the https page's call arrives";
    EXPECT_EQ(results[0], (Json{{"result", 1}}));

    expectNoWayReachesThePlainPage(mine->webView());
    // Still the one result from the button: reloading the https page three times and the three
    // refused ways report nothing.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
