/*
 * Drives a WKWebView against the loopback site and checks what its delegates are told, in which
 * order, and which requests leave the view. A test queues a load, a link or a script, then calls
 * settle() to run the main loop until idle before it asserts on the result. One listener plays
 * both delegate roles: it logs actions and events, and takes its answers from public fields that a
 * test sets before loading.
 */
#include "platform/web/WKWebView.h"

#include "WebTestFixture.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/LoopbackServer.h"

namespace platform::testing {
namespace {

class WKWebViewListener : public WKNavigationDelegate, public WKUIDelegate {
  public:
    void webView_decidePolicyForNavigationAction(
        WKWebView& view, const WKNavigationAction& action,
        std::function<void(WKNavigationActionPolicy)> decisionHandler) override {
        // Logged before the decision is made, so held and refused navigations appear in actions
        // too.
        actions.push_back(action);
        if (holdDecisions) {
            // The handler is moved into held and the load waits until a test calls it. The return
            // matters: decisionHandler has been moved from and must not be called below.
            held.push_back(std::move(decisionHandler));
            return;
        }
        const bool refused =
            !refuse.empty() && action.request.URL.find(refuse) != std::string::npos;
        decisionHandler(refused ? WKNavigationActionPolicy::Cancel
                                : WKNavigationActionPolicy::Allow);
    }
    void webView_didStartProvisionalNavigation(WKWebView& view, const WKNavigation* nav) override {
        events.push_back("start " + std::to_string(nav->identifier));
    }
    void webView_didFinishNavigation(WKWebView& view, const WKNavigation* nav) override {
        events.push_back("finish " + std::to_string(nav->identifier));
    }
    void webView_didFailProvisionalNavigation(WKWebView&, const WKNavigation*,
                                              const WebError& error) override {
        events.push_back("fail " + std::to_string(error.code));
    }
    void webView_didReceiveAuthenticationChallenge(
        WKWebView&, const URLAuthenticationChallenge& challenge,
        std::function<void(URLSessionAuthChallengeDisposition)> completion) override {
        // Logged before answering, so the challenge stands ahead of any failure the answer causes.
        events.push_back("challenge " + challenge.protectionSpace.host);
        completion(disposition);
    }
    void webView_runJavaScriptAlertPanelWithMessage(WKWebView&, const std::string& message,
                                                    const WKFrameInfo&,
                                                    std::function<void()> completion) override {
        events.push_back("alert " + message);
        completion();
    }

    // Substring of the URLs to cancel; while empty, no navigation is cancelled. holdDecisions
    // takes precedence over it.
    std::string refuse;
    bool holdDecisions = false;
    // In arrival order. Calling a handler does not remove it, so a test can answer the same one
    // twice.
    std::vector<std::function<void(WKNavigationActionPolicy)>> held;
    URLSessionAuthChallengeDisposition disposition =
        URLSessionAuthChallengeDisposition::PerformDefaultHandling;
    std::vector<WKNavigationAction> actions;
    std::vector<std::string> events;
};

class WKWebViewTest : public WebTest {
  protected:
    void SetUp() override {
        WebTest::SetUp();
        view = make<WKWebView>(Rect{0, 0, 320, 480});
        listener = std::make_shared<WKWebViewListener>();
        // The fixture keeps its own reference, so the listener outlives the view whichever way the
        // view holds it.
        view->setNavigationDelegate(listener);
        view->setUIDelegate(listener);
    }
    void TearDown() override {
        // Dropped before the base class drains the loop and resets the shared instances.
        view.reset();
        WebTest::TearDown();
    }

    std::shared_ptr<WKWebView> view;
    std::shared_ptr<WKWebViewListener> listener;
};

TEST_F(WKWebViewTest, CompletionsComeLaterInCallOrderWithTheirValuesOrErrors) {
    view->loadRequest(URLRequest::requestWithURL(site.url("/login")));
    settle();
    view->scriptHost().setGlobal("orvapp_share_title", ScriptValue::string("Shared"));
    // The order of the rows matters: the third sets the field to 'zoe' and the fourth reads it
    // back. An undeclared name gives error 4, a missing property of window gives neither value nor
    // error, and a form element gives error 5.
    struct Case {
        const char* script;
        std::optional<std::string> value;
        long error;  // 0 for none
    } cases[] = {
        {"orvapp_share_title", "Shared", 0},
        {"orvapp_share_link", std::nullopt, 4},
        {"document.getElementById('uname').value = 'zoe'", "zoe", 0},
        {"document.getElementById('uname').value", "zoe", 0},
        {"window.orvapp_file_name", std::nullopt, 0},
        {"document.forms[0]", std::nullopt, 5},
        {"document.title", "Sign in", 0},
    };
    std::vector<std::string> order;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // i is captured by value because the callbacks run after the loop has ended. The captured
        // references stay valid because settle() runs the callbacks inside this function.
        view->evaluateJavaScript(cases[i].script, [&, i](const std::optional<ScriptValue>& result,
                                                         const std::optional<WebError>& error) {
            order.push_back(std::to_string(i));
            EXPECT_EQ(result ? std::optional<std::string>(result->toString()) : std::nullopt,
                      cases[i].value)
                << cases[i].script;
            EXPECT_EQ(error ? error->code : 0, cases[i].error) << cases[i].script;
        });
    }
    // Proves that no completion ran inside evaluateJavaScript itself.
    EXPECT_TRUE(order.empty());
    settle();
    EXPECT_EQ(order, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
}

TEST_F(WKWebViewTest, PolicyActionsCarryTheRequestHeadersAndTargetFrame) {
    URLRequest request = URLRequest::requestWithURL(site.url("/home"));
    request.setValue_forHTTPHeaderField("mine=1", "Cookie");
    auto navigation = view->loadRequest(request);
    ASSERT_TRUE(navigation);
    settle();
    ASSERT_EQ(listener->actions.size(), 1u);
    const auto& first = listener->actions[0];
    EXPECT_EQ(first.request.allHTTPHeaderFields.find("Cookie"), "mine=1");
    EXPECT_EQ(first.navigationType, WKNavigationType::Other);
    ASSERT_TRUE(first.targetFrame);
    EXPECT_TRUE(first.targetFrame->isMainFrame());
    EXPECT_EQ(site.seen()[0].cookie, "mine=1");
    // The expected events are built from the returned navigation, so the test does not depend on
    // how identifiers are numbered.
    const std::string id = std::to_string(navigation->identifier);
    EXPECT_EQ(listener->events, (std::vector<std::string>{"start " + id, "finish " + id}));

    // A link to a new window has no target frame, and opens nothing here.
    EXPECT_TRUE(view->followLink("Away").ok);
    settle();
    // The home load is action 0 and the link is action 1: the delegate is asked even though no
    // window opens.
    ASSERT_EQ(listener->actions.size(), 2u);
    EXPECT_FALSE(listener->actions[1].targetFrame);
    EXPECT_EQ(listener->actions[1].navigationType, WKNavigationType::LinkActivated);
    EXPECT_EQ(view->URL(), site.url("/home"));

    // Once the page's links are retargeted, the same link opens in place.
    view->evaluateJavaScript(
        "var a = document.getElementsByTagName('a');for(var "
        "i=0;i<a.length;i++){a[i].setAttribute('target','');}",
        nullptr);
    // Settled before the link is followed, so that the cleared target is in place by then.
    settle();
    view->followLink("Away");
    settle();
    EXPECT_EQ(view->URL(), site.url("/away"));
    ASSERT_TRUE(listener->actions[2].targetFrame);
}

TEST_F(WKWebViewTest, ADecisionGivenLaterStillLoadsAndARefusalLoadsNothing) {
    listener->holdDecisions = true;
    view->loadRequest(URLRequest::requestWithURL(site.url("/home")));
    settle();
    ASSERT_EQ(listener->held.size(), 1u);
    // The policy question comes before any traffic: while it is open, the server has seen no
    // request.
    EXPECT_TRUE(site.paths().empty());
    listener->held[0](WKNavigationActionPolicy::Allow);
    listener->held[0](WKNavigationActionPolicy::Cancel);  // a second answer is ignored
    settle();
    EXPECT_EQ(view->URL(), site.url("/home"));

    listener->holdDecisions = false;
    listener->refuse = "kib://";
    view->loadRequest(URLRequest::requestWithURL("kib://home?id=1"));
    settle();
    EXPECT_EQ(view->URL(), site.url("/home"));
    // The refused URL stays in the view's list of decisions although URL() still names the page
    // shown.
    EXPECT_EQ(view->decisions().back().URL, "kib://home?id=1");
    EXPECT_FALSE(view->decisions().back().allowed);
}

TEST_F(WKWebViewTest, ProgressAndTitleAreObservable) {
    std::vector<double> progress;
    std::vector<std::string> titles;
    view->estimatedProgressObservable().observe(
        [&](const double& now, const std::optional<double>&) { progress.push_back(now); });
    view->titleObservable().observe(
        [&](const std::string& now, const std::optional<std::string>&) { titles.push_back(now); });
    view->loadRequest(URLRequest::requestWithURL(site.url("/login")));
    settle();
    // One load reports exactly these three steps. Both lists begin with values from the load, so
    // observe() is expected not to replay the value held when it is called.
    EXPECT_EQ(progress, (std::vector<double>{0.1, 0.7, 1.0}));
    EXPECT_DOUBLE_EQ(view->estimatedProgress(), 1.0);
    view->evaluateJavaScript("document.title = 'Renamed'", nullptr);
    settle();
    EXPECT_EQ(titles, (std::vector<std::string>{"Sign in", "Renamed"}));
    EXPECT_EQ(view->title(), "Renamed");
}

TEST_F(WKWebViewTest, BackHistoryWalksThePagesShown) {
    view->loadRequest(URLRequest::requestWithURL(site.url("/login")));
    settle();
    view->followLink("Skip");
    settle();
    // Login and home have been shown, so there is one page behind. After one step back login is
    // the first again, and goBack() returns nothing.
    ASSERT_TRUE(view->canGoBack());
    auto back = view->goBack();
    ASSERT_TRUE(back);
    settle();
    EXPECT_EQ(view->URL(), site.url("/login"));
    EXPECT_EQ(listener->actions.back().navigationType, WKNavigationType::BackForward);
    EXPECT_FALSE(view->canGoBack());
    EXPECT_FALSE(view->goBack());
    EXPECT_EQ(view->title(), "Sign in");
}

TEST_F(WKWebViewTest, ChallengesGoToTheDelegateAndACancelStopsTheLoad) {
    net::testing::RefusingPort refusing;
    const std::string secure = "https://127.0.0.1:" + std::to_string(refusing.port()) + "/";
    struct Case {
        URLSessionAuthChallengeDisposition answer;
        std::string failure;
    } cases[] = {
        {URLSessionAuthChallengeDisposition::CancelAuthenticationChallenge, "fail -999"},
        {URLSessionAuthChallengeDisposition::PerformDefaultHandling, "fail -1004"},
    };
    // Events are cleared for each case, leaving three: start, challenge and fail. Cancelling ends
    // in -999; default handling goes on to the refusing port and ends in -1004.
    for (const auto& c : cases) {
        listener->events.clear();
        listener->disposition = c.answer;
        view->loadRequest(URLRequest::requestWithURL(secure));
        settle();
        ASSERT_EQ(listener->events.size(), 3u);
        EXPECT_EQ(listener->events[1], "challenge 127.0.0.1");
        EXPECT_EQ(listener->events[2], c.failure);
    }
    // Counted over both cases: the cancelled load sends nothing, so the one request belongs to
    // default handling.
    EXPECT_EQ(view->sentRequests().size(), 1u);
}

TEST_F(WKWebViewTest, ScriptAlertsReachTheUIDelegate) {
    view->loadHTMLString("<title>t</title>", "");
    settle();
    bool done = false;
    view->evaluateJavaScript("alert('saved')", [&](const auto&, const auto&) { done = true; });
    settle();
    // The script's completion runs only once the delegate has been able to answer the alert, which
    // the listener does at once.
    EXPECT_TRUE(done);
    EXPECT_EQ(listener->events.back(), "alert saved");
    EXPECT_EQ(view->URL(), "about:blank");
}

}  // namespace
}  // namespace platform::testing
