/*
 * Checks how the web page answers when its web view asks whether a navigation may go ahead, and
 * what it does besides: routing app links and ad redirects, clearing link targets, and resending a
 * request with cookies. Each test puts addresses through decide(), which calls the page's policy
 * method directly. Routing is read from the page's routed record, and loads and scripts from its
 * web view after settle(). The page keeps a handled flag between decisions, so the order of calls
 * on one page matters.
 */
#include <optional>

#include "WebPageFixture.h"
#include "platform/net/CookieStorage.h"

namespace webpage::test {
namespace {

using platform::WKNavigationActionPolicy;

class NavigationPolicyTest : public WebPageFixture {
  protected:
    void SetUp() override {
        WebPageFixture::SetUp();
        page = platform::make<RecordingWebPage>();
    }

    // The page's decision on a navigation to the address.
    std::optional<WKNavigationActionPolicy> decide(const std::string& address,
                                                   bool mainFrame = true,
                                                   const std::string& cookie = "") {
        platform::WKNavigationAction action;
        action.request = platform::URLRequest::requestWithURL(address);
        if (!cookie.empty()) action.request.setValue_forHTTPHeaderField(cookie, "Cookie");
        // An action without a target frame stands for a link that opens outside the main frame.
        if (mainFrame) action.targetFrame = platform::WKFrameInfo{};
        // Stays empty unless the page answers before the call returns, so a missing answer matches
        // neither policy. The handler refers to this local, so the answer has to come within the
        // call.
        std::optional<WKNavigationActionPolicy> decision;
        page->webView_decidePolicyForNavigationAction(
            *page->wkWebView(), action,
            [&decision](WKNavigationActionPolicy policy) { decision = policy; });
        return decision;
    }
    // The requests the web view has sent since the last call.
    std::vector<platform::URLRequest> sentSince() {
        const auto& sent = page->wkWebView()->sentRequests();
        std::vector<platform::URLRequest> fresh(sent.begin() + static_cast<long>(seen_),
                                                sent.end());
        seen_ = sent.size();
        return fresh;
    }

    std::shared_ptr<RecordingWebPage> page;
    // How many of the current page's requests sentSince() has returned. A test that replaces page
    // has to set this back to 0, or the new page's first requests are skipped.
    std::size_t seen_ = 0;
};

constexpr auto Allow = WKNavigationActionPolicy::Allow;
constexpr auto Cancel = WKNavigationActionPolicy::Cancel;

TEST_F(NavigationPolicyTest, EachAddressIsDecidedByTheFirstStepThatTakesIt) {
    const std::string ad = "http://ads.example/kib/operation/admin/ad_redirect?ad=7";
    // A circle pairs the second and fifth comma-separated fields of the decoded address:
    // "...&device,2002,x,y,A B,extra" gives "2002" and "A B", and the sixth field is ignored.
    struct Case {
        const char* label;
        std::string address;
        WKNavigationActionPolicy expected;
        std::vector<std::string> links;
        std::vector<std::pair<std::string, std::string>> circles;
    };
    // A redirect with too few fields, an empty id or a broken escape is still cancelled, but names
    // no circle. The step needs both the redirect path and &device; with one missing, the address
    // is judged like an ordinary page.
    const Case cases[] = {
        {"ad redirect, escapes decoded before the split",
         ad + "&device,1001,home,banner,%E6%BC%94%E7%A4%BA",
         Cancel,
         {},
         {{"1001", "演示"}}},
        {"escaped commas split too",
         ad + "&device%2C2002%2Cx%2Cy%2CA%20B%2Cextra",
         Cancel,
         {},
         {{"2002", "A B"}}},
        {"ad redirect naming no circle", ad + "&device,1001,home", Cancel, {}, {}},
        {"ad redirect with an empty class id", ad + "&device,,a,b,c", Cancel, {}, {}},
        {"ad redirect that does not decode", ad + "&device,1,a,b,%E6%BC", Cancel, {}, {}},
        {"&device without the redirect path",
         "http://ads.example/other?x=1&device,1,a,b,c",
         Allow,
         {},
         {}},
        {"the redirect path without &device", ad + "&dev,1,a,b,c", Allow, {}, {}},
        {"app link",
         "kib://jump?id='inner'&link='3,12,5,77,A,B'",
         Cancel,
         {"kib://jump?id='inner'&link='3,12,5,77,A,B'"},
         {}},
        {"ordinary page", "https://www.example.org/page", Allow, {}, {}},
        {"upper-case scheme", "HTTP://www.example.org/page", Allow, {}, {}},
        {"script address", "javascript:alert(1)", Cancel, {}, {}},
        {"local file", "file:///etc/passwd", Cancel, {}, {}},
        {"telephone", "tel:10086", Cancel, {}, {}},
        {"blank page", "about:blank", Cancel, {}, {}},
        {"another app's scheme", "weixin://dl/chat", Cancel, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // One page serves all cases, so the record is emptied to keep one case's routing out of
        // the next.
        page->routed = {};
        EXPECT_EQ(decide(c.address), c.expected);
        EXPECT_EQ(page->routed.links, c.links);
        EXPECT_EQ(page->routed.circles, c.circles);
        EXPECT_FALSE(page->hasHandled());
    }
    settle();
    // The router's cases are never loaded, and the page asked for nothing of its own.
    EXPECT_TRUE(sentSince().empty());
}

TEST_F(NavigationPolicyTest, ALinkOutsideTheMainFrameClearsEveryLinksTargetAndIsDecidedAsUsual) {
    EXPECT_EQ(decide("https://www.example.org/new", false), Allow);
    EXPECT_EQ(decide("kib://jump?id='x'", false), Cancel);
    EXPECT_EQ(page->routed.links, std::vector<std::string>{"kib://jump?id='x'"});
    settle();
    const auto& scripts = page->wkWebView()->scriptHost().scripts();
    // Both navigations outside the main frame ran the clearing script, the cancelled app link
    // included.
    EXPECT_EQ(std::count(scripts.begin(), scripts.end(),
                         ZoneHomePageImgViewController::kClearLinkTargets),
              2);
    EXPECT_EQ(decide("https://www.example.org/same"), Allow);
    settle();
    EXPECT_EQ(page->wkWebView()->scriptHost().scripts().size(), scripts.size());
}

TEST_F(NavigationPolicyTest, TheCourseSiteAndTheSignOnPageAreSentOnceMoreWithCookies) {
    const std::string course = site() + "/kib/app/course.html";
    const std::string signOn = site() + "/sso/cas/login?service=x";
    for (const std::string& address : {course, signOn}) {
        SCOPED_TRACE(address);
        // The handled flag would let the second address straight through, so each address gets its
        // own page.
        page = platform::make<RecordingWebPage>();
        seen_ = 0;
        EXPECT_EQ(decide(address), Cancel);
        EXPECT_TRUE(page->hasHandled());
        settle();
        auto sent = sentSince();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].URL, address);
        EXPECT_EQ(sent[0].timeoutInterval, 60);
        EXPECT_EQ(sent[0].cachePolicy, platform::URLRequestCachePolicy::UseProtocolCachePolicy);
        EXPECT_EQ(sent[0].allHTTPHeaderFields.find("Cookie"), kLoginCookie);

        // Once handled, the next navigation to either goes as it is.
        EXPECT_EQ(decide(address), Allow);
        settle();
        EXPECT_EQ(sentSince().size(), 0u);
    }
}

// A request is left alone if it already has a Cookie header, or if its path or its host is not one
// that gets resent. None of these sets the handled flag, so they can share a page.
TEST_F(NavigationPolicyTest, ARequestWithCookiesOrAnUnlistedSiteGoesAsItIs) {
    EXPECT_EQ(decide(site() + "/kib/app/course.html", true, "a=1"), Allow);
    EXPECT_EQ(decide(site() + "/kib/app/share.html"), Allow);
    EXPECT_EQ(decide("https://www.example.org/kib/app/course.html"), Allow);
    EXPECT_FALSE(page->hasHandled());
}

TEST_F(NavigationPolicyTest, TheResentRequestCarriesOnlyTheCookiesOfItsOwnHost) {
    auto& storage = *platform::net::CookieStorage::shared();
    storage.setCookies(
        storage.cookiesFromSetCookieFields({"foreign=secret"}, "http://other.example/"));
    // A course site outside the organisation's hosts gets none of the login cookies.
    platform::Settings::shared().set("courseSite.address", "http://127.0.0.9:1/course");
    EXPECT_EQ(decide("http://127.0.0.9:1/course/a.html"), Cancel);
    settle();
    auto sent = sentSince();
    ASSERT_EQ(sent.size(), 1u);
    // Rules out both the login cookie and the foreign one stored above: the request is still
    // resent, just without the header.
    EXPECT_FALSE(sent.back().allHTTPHeaderFields.contains("Cookie"));
}

}  // namespace
}  // namespace webpage::test
