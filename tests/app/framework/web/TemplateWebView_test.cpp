/*
 * Checks the template web view's two-step load: a probe goes out first, and once it is answered
 * the owner is asked and the page itself is requested, with login cookies where the host is
 * entitled to them. The load helper gives a test a new view and an empty request log, and runs the
 * loop until the load is over. The owner is shared by the loads of a test and keeps its records,
 * so tests with several loads reset what they count. The last test goes through the page
 * controller around the view.
 */
#include "app/framework/web/TemplateWebView.h"
#include "WebPageFixture.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/web/WyxTemplateWebViewController.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/NavigationItem.h"

namespace webpage::test {
namespace {

// An owner that answers the load question as told and counts what it hears.
class Owner : public TemplateWebViewDelegate {
  public:
    // The address is noted before the answer is given, so a refused load is recorded as well.
    bool templateWebViewShouldStartLoadWithRequest(const platform::URLRequest& request,
                                                   platform::WebViewNavigationType) override {
        asked.push_back(request.URL);
        return allow;
    }
    void TemplateWebViewDidFinishedLoad(platform::WebView&) override { ++finished; }

    bool allow = true;
    std::vector<std::string> asked;
    int finished = 0;
};

class TemplateWebViewTest : public WebPageFixture {
  protected:
    std::shared_ptr<TemplateWebView> load(const std::string& url) {
        auto view = platform::make<TemplateWebView>(platform::Rect{0, 0, 375, 603});
        // The view refers to its owner weakly; the fixture's member keeps it alive.
        view->setDelegate(platform::WeakRef<TemplateWebViewDelegate>(owner));
        // Cleared just before the request, so the probe is counted in the log.
        webPages().clearRequests();
        view->webViewLoadRequest(platform::URLRequest::requestWithURL(url));
        settleAll();
        return view;
    }
    // An empty result stands for a view that has loaded nothing.
    std::string shownUrl(TemplateWebView& view) {
        auto request = view.webView()->request();
        return request ? request->URL : "";
    }

    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
};

TEST_F(TemplateWebViewTest, TheSiteRootIsTheFirstTwoPathComponents) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"http://127.0.0.7:8080/kib/app/plain.html", "http://127.0.0.7:8080"},
        {"https://kelvo.example", "https://kelvo.example"},
        {"about:blank", std::nullopt},
        {"", std::nullopt},
        {"///", std::nullopt},
    };
    for (const auto& [url, root] : cases) EXPECT_EQ(TemplateWebView::siteRootOf(url), root) << url;
}

TEST_F(TemplateWebViewTest, AnAddressWithoutHostLoadsWithoutAnyCookie) {
    auto view = load("about:blank");
    // No server stands behind this address, so the probe's response is delivered by hand to carry
    // the load on.
    view->connection_didReceiveResponse();
    settleAll();
    EXPECT_TRUE(platform::net::CookieStorage::shared()->cookies().empty());
    EXPECT_EQ(shownUrl(*view), "about:blank");
}

TEST_F(TemplateWebViewTest, TheLoginCookiesReachOnlyTheOrganisationsHosts) {
    struct Case {
        const char* name;
        const char* hosts;
        bool storedCookies;
        const char* seen;
    };
    const Case cases[] = {
        {"configured host", R"(["127.0.0.7"])", true, kLoginCookie},
        {"no stored cookies", R"(["127.0.0.7"])", false, ""},
        {"unconfigured host", R"(["kelvo.example"])", true, ""},
    };
    for (const auto& c : cases) {
        // The cookie storage is shared, so a cookie left by the previous case would otherwise be
        // sent again in this one.
        platform::net::CookieStorage::shared()->deleteAllCookies();
        platform::Settings::shared().set("web.cookieHosts", c.hosts);
        if (!c.storedCookies) KibLoginCookies::remove();
        auto view = load(pageUrl("plain"));
        const auto seen = webPages().requests();
        // The probe, then the page itself.
        ASSERT_EQ(seen.size(), 2u) << c.name;
        // Stored for the page's address and for the site root with its own path: one copy.
        EXPECT_EQ(seen[1].cookie, c.seen) << c.name;
        EXPECT_EQ(shownUrl(*view), pageUrl("plain")) << c.name;
        EXPECT_EQ(owner->finished, 1) << c.name;
        // The load helper does not reset the owner, and the next case expects a count of 1 again.
        owner->finished = 0;
    }
}

TEST_F(TemplateWebViewTest, AFailedProbeLoadsNothingAndTellsNoOne) {
    // No demo server listens on this port, so the probe fails and the owner is not even asked.
    auto view = load("http://127.0.0.1:1/kib/app/plain.html");
    EXPECT_EQ(shownUrl(*view), "");
    EXPECT_TRUE(owner->asked.empty());
    EXPECT_EQ(owner->finished, 0);
    EXPECT_TRUE(platform::net::CookieStorage::shared()->cookies().empty());
}

TEST_F(TemplateWebViewTest, TheOwnersAnswerDecidesTheLoad) {
    for (bool allow : {true, false}) {
        owner->allow = allow;
        // Without this the second round would find two addresses. The owner is asked once
        // whichever way it answers.
        owner->asked.clear();
        auto view = load(pageUrl("plain"));
        EXPECT_EQ(owner->asked, std::vector<std::string>{pageUrl("plain")});
        EXPECT_EQ(shownUrl(*view), allow ? pageUrl("plain") : "") << allow;
    }
}

TEST_F(TemplateWebViewTest, ThePlainPageIsTitledByItsDocumentAndWalksBackBeforeLeaving) {
    auto made = KibPageRegistry::shared().pageWithClassName(
        WyxTemplateWebViewController::kClassName, {{"urlString", pageUrl("share")}});
    auto page = std::dynamic_pointer_cast<WyxTemplateWebViewController>(made);
    ASSERT_TRUE(page);
    show(page);
    EXPECT_EQ(page->urlString(), pageUrl("share"));
    EXPECT_EQ(page->navigationItem().title(), "分享演示");
    // Following a link inside the page gives the web view a history of two documents.
    ASSERT_TRUE(page->templateWebView()->webView()->followLink("普通页面").ok);
    settleAll();
    EXPECT_EQ(page->navigationItem().title(), "普通页面");

    // The first back uses up the history and the page stays on the stack; the second finds none
    // left and leaves.
    page->didBackButtonClicked();
    settleAll();
    EXPECT_EQ(page->navigationItem().title(), "分享演示");
    EXPECT_EQ(nav->topViewController(), page.get());

    page->didBackButtonClicked();
    settleAll();
    EXPECT_NE(nav->topViewController(), page.get());
}

}  // namespace
}  // namespace webpage::test
