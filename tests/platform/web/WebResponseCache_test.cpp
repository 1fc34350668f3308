/*
 * Checks what WebResponseCache keeps and when a load is answered from it. The first three tests
 * load pages through a WKWebView into the shared cache, and stop the server or count its requests
 * to tell a kept copy from a fetched one. The last two store straight into a local cache to test
 * its entry and byte bounds and removal by host. Where pages are to be kept, registerProtocol() is
 * called first.
 */
#include "platform/web/WebResponseCache.h"

#include "WebTestFixture.h"
#include "platform/web/WKWebView.h"

namespace platform::testing {
namespace {

class Outcomes : public WKNavigationDelegate {
  public:
    void webView_didFinishNavigation(WKWebView&, const WKNavigation*) override {
        events.push_back("finish");
    }
    void webView_didFailProvisionalNavigation(WKWebView&, const WKNavigation*,
                                              const WebError& error) override {
        events.push_back("fail " + std::to_string(error.code));
    }
    std::vector<std::string> events;
};

class WebResponseCacheTest : public WebTest {
  protected:
    void SetUp() override {
        WebTest::SetUp();
        // One request a connection, so stopping the site does not wait out a kept-alive one.
        site.server.server().set_keep_alive_max_count(1);
        view = make<WKWebView>(Rect{0, 0, 320, 480});
        outcomes = std::make_shared<Outcomes>();
        view->setNavigationDelegate(outcomes);
    }
    void TearDown() override {
        view.reset();
        WebTest::TearDown();
    }
    // Loads one path and returns its last event, or "<nothing>" if the load neither finished nor
    // failed. Clearing the events first keeps an earlier load's result from being returned.
    std::string load(const std::string& path,
                     URLRequestCachePolicy policy = URLRequestCachePolicy::UseProtocolCachePolicy) {
        outcomes->events.clear();
        view->loadRequest(URLRequest::requestWithURL(site.url(path), policy, 60));
        settle();
        return outcomes->events.empty() ? "<nothing>" : outcomes->events.back();
    }

    std::shared_ptr<WKWebView> view;
    std::shared_ptr<Outcomes> outcomes;
};

TEST_F(WebResponseCacheTest, ARegisteredCacheShowsTheKeptPageWhenItsServerIsGone) {
    WebResponseCache::shared().registerProtocol();
    ASSERT_EQ(load("/home"), "finish");
    load("/missing");  // an error status is shown but never kept
    // Stopped only after both pages were fetched, so a later "finish" can come from nowhere but
    // the cache.
    site.server.stop();

    EXPECT_EQ(load("/home"), "finish");
    EXPECT_EQ(view->title(), "Home");
    // The 404 page was not kept, so this load has to go to the stopped server and fails.
    EXPECT_EQ(load("/missing"), "fail -1004");
    EXPECT_EQ(WebResponseCache::shared().count(), 1u);
}

TEST_F(WebResponseCacheTest, WithoutRegistrationNothingIsKept) {
    ASSERT_EQ(load("/home"), "finish");
    site.server.stop();
    // The same steps as in the test above without registering, which shows that registration makes
    // the difference.
    EXPECT_EQ(load("/home"), "fail -1004");
    EXPECT_EQ(WebResponseCache::shared().count(), 0u);
}

TEST_F(WebResponseCacheTest, CachePoliciesAskForTheKeptCopyFirst) {
    WebResponseCache::shared().registerProtocol();
    // With nothing kept, this policy fails with -1008 instead of fetching; the request log below
    // confirms that.
    EXPECT_EQ(load("/home", URLRequestCachePolicy::ReturnCacheDataDontLoad), "fail -1008");
    ASSERT_EQ(load("/home", URLRequestCachePolicy::ReturnCacheDataElseLoad), "finish");
    EXPECT_EQ(load("/home", URLRequestCachePolicy::ReturnCacheDataElseLoad), "finish");
    EXPECT_EQ(load("/home", URLRequestCachePolicy::ReturnCacheDataDontLoad), "finish");
    // Four loads but one request: only the first ReturnCacheDataElseLoad reached the server, and
    // the later two loads used the copy it left.
    EXPECT_EQ(site.paths(), std::vector<std::string>{"GET /home"});

    WebResponseCache::shared().removeAllCachedResponses();
    EXPECT_EQ(load("/home", URLRequestCachePolicy::ReturnCacheDataDontLoad), "fail -1008");
}

TEST(WebResponseCacheBounds, TheOldestPagesGoFirstOnceTheCacheIsFull) {
    WebResponseCache cache;
    cache.registerProtocol();
    // The bound is inclusive, so kMaxEntries + 1 pages are stored and exactly one, page 0, has to
    // go.
    for (std::size_t i = 0; i <= WebResponseCache::kMaxEntries; ++i)
        cache.store("http://a/" + std::to_string(i), {"http://a/", "text/html", "x"});
    EXPECT_EQ(cache.count(), WebResponseCache::kMaxEntries);
    EXPECT_FALSE(cache.cachedResponseForURL("http://a/0"));
    EXPECT_TRUE(cache.cachedResponseForURL("http://a/1"));

    cache.store("http://a/big",
                {"http://a/big", "text/html", std::string(WebResponseCache::kMaxBytes - 10, 'b')});
    EXPECT_TRUE(cache.cachedResponseForURL("http://a/big"));
    // The big body leaves 10 bytes below kMaxBytes and the other bodies are one byte each, so at
    // most 10 of them fit beside it, 11 entries in all.
    EXPECT_LE(cache.count(), 11u);
}

TEST(WebResponseCacheBounds, RemovalByHostTakesOnlyThatHostsPagesAndKeepsTheByteCount) {
    WebResponseCache cache;
    cache.registerProtocol();
    cache.store("https://open.example.org/a", {"", "text/html", "aaaa"});
    cache.store("https://OPEN.example.org:8443/b?x=1", {"", "text/html", "bb"});
    cache.store("https://sub.open.example.org/c", {"", "text/html", "c"});
    cache.store("https://sso.example.org/login", {"", "text/html", "keep"});
    // Case, port and query do not matter to the match, so the first two go; the subdomain counts
    // as another host and stays.
    EXPECT_EQ(cache.removeCachedResponsesForHost("open.example.org"), 2u);
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_FALSE(cache.cachedResponseForURL("https://open.example.org/a"));
    EXPECT_TRUE(cache.cachedResponseForURL("https://sub.open.example.org/c"));
    EXPECT_TRUE(cache.cachedResponseForURL("https://sso.example.org/login"));
    EXPECT_EQ(cache.removeCachedResponsesForHost("nobody.example.org"), 0u);
    // What went no longer counts against the byte bound.
    cache.store("https://big.example.org/",
                {"", "text/html", std::string(WebResponseCache::kMaxBytes - 5, 'b')});
    // The bodies left, "c" and "keep", take 5 bytes, so the new one fills the cache to exactly
    // kMaxBytes. Had the 6 removed bytes still counted, older pages would have been pushed out and
    // the count would be below 3.
    EXPECT_EQ(cache.count(), 3u);
}

}  // namespace
}  // namespace platform::testing
