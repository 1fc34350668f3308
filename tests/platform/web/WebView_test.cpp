/*
 * Drives a WebView against a loopback test site and compares what the delegate was told, what the
 * site received and what the shown page says when asked through script. The fixture builds a view
 * and a recording listener for each test. A test starts a navigation, turns the run loop until the
 * load has played out, and only then reads the records, since loads finish on later turns of that
 * loop. Records pile up over a test, so those that care about one step clear the listener just
 * before it.
 */
#include "platform/web/WebView.h"

#include "WebTestFixture.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/LoopbackServer.h"
#include "platform/web/WebAddress.h"

#include <fstream>

namespace platform::testing {
namespace {

// Records every call, and what the page being left shows while it is asked and started.
class WebViewListener : public WebViewDelegate {
  public:
    // The answer decides whether the navigation goes ahead. It is also asked for redirects, so one
    // load can add more than one "should" entry.
    bool webView_shouldStartLoadWithRequest(WebView& view, const URLRequest& request,
                                            WebViewNavigationType type) override {
        // The type digit sits at index 7, right after "should ", and
        // EachActionAsksWithItsNavigationType cuts it out by that position. Keep the two in step.
        events.push_back("should " + std::to_string(static_cast<int>(type)) + " " + request.URL);
        fieldsSeen.push_back(
            view.stringByEvaluatingJavaScriptFromString("document.getElementById('uname').value"));
        // An empty refuse allows everything. Otherwise it matches any part of the address, so
        // "/home" also stops "/home?from=login".
        return refuse.empty() || request.URL.find(refuse) == std::string::npos;
    }
    void webViewDidStartLoad(WebView& view) override {
        events.push_back("start");
        fieldsSeen.push_back(
            view.stringByEvaluatingJavaScriptFromString("document.getElementById('uname').value"));
    }
    void webViewDidFinishLoad(WebView& view) override {
        // By now request() describes the page that has just arrived, so after a redirect this logs
        // the final address and not the one first asked for.
        events.push_back("finish " + view.request()->URL);
    }
    void webView_didFailLoadWithError(WebView&, const WebError& error) override {
        events.push_back("fail " + std::to_string(error.code));
        // Kept apart from events so that a test can compare the whole list, which also catches a
        // failure reported twice.
        codes.push_back(error.code);
    }

    std::string refuse;
    std::vector<std::string> events;
    std::vector<std::string> fieldsSeen;
    std::vector<long> codes;
};

class WebViewTest : public WebTest {
  protected:
    void SetUp() override {
        WebTest::SetUp();
        view = make<WebView>(Rect{0, 0, 320, 480});
        listener = std::make_shared<WebViewListener>();
        view->setDelegate(listener);
    }
    void TearDown() override {
        // The view goes first, while what the base fixture set up still exists.
        view.reset();
        WebTest::TearDown();
    }
    // Waits for the load to end. Tests that must act in the middle of a load call loadRequest
    // themselves.
    void open(const std::string& path) {
        view->loadRequest(URLRequest::requestWithURL(site.url(path)));
        settle();
    }

    std::shared_ptr<WebView> view;
    std::shared_ptr<WebViewListener> listener;
};

TEST_F(WebViewTest, SignsInThroughTheFormWithTheCookieItWasGiven) {
    open("/login");
    ASSERT_TRUE(view->request());
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title"), "Sign in");
    EXPECT_EQ(net::CookieStorage::shared()->cookieHeaderForURL(site.url("/")), "sid=S1");

    // The field is found here by its id, "uname"; it is posted as "username", and fillField takes
    // that name too, as the refused navigation test does.
    EXPECT_TRUE(view->fillField("uname", "anna").ok);
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString(
                  "document.getElementById('pwd').value=('p w&d')"),
              "p w&d");
    // Drops the records of opening the login page, leaving only those of the submit.
    listener->events.clear();
    listener->fieldsSeen.clear();
    ASSERT_TRUE(view->submitForm().ok);
    settle();

    auto seen = site.seen();
    ASSERT_EQ(site.paths(), (std::vector<std::string>{"GET /login", "POST /login", "GET /home"}));
    // The password "p w&d" checks the form encoding: the space becomes + and the & becomes %26, so
    // it can't be read as a field separator. The button's own go field is sent because submitForm
    // acts through the button.
    EXPECT_EQ(seen[1].body, "username=anna&password=p+w%26d&lt=LT-7&go=Sign+in");
    EXPECT_EQ(seen[1].cookie, "sid=S1");
    // The second cookie is missing from the POST and present here, so it was taken from the answer
    // to the POST before the redirect was followed.
    EXPECT_EQ(seen[2].cookie, "sid=S1; session_key=K1");
    // The redirect is asked about as type 5, not as a form submit, and brings no second "start":
    // the whole chain is one load.
    const std::vector<std::string> expected{
        "should 1 " + site.url("/login"),
        "start",
        "should 5 " + site.url("/home?from=login"),
        "finish " + site.url("/home?from=login"),
    };
    EXPECT_EQ(listener->events, expected);
    // Asked and started while the form page was still shown.
    EXPECT_EQ(listener->fieldsSeen, (std::vector<std::string>{"anna", "anna", "anna"}));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title"), "Home");
    EXPECT_EQ(
        view->stringByEvaluatingJavaScriptFromString("document.getElementById('uname').value"), "");
}

TEST_F(WebViewTest, ScriptedSubmitPostsTheFormAsTheScriptLeftIt) {
    open("/login");
    view->stringByEvaluatingJavaScriptFromString("document.getElementById('uname').value=('bob')");
    // The javascript: prefix is accepted here as well, and a script without a result gives an
    // empty string.
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("javascript:ssoLoginForm.submit()"), "");
    settle();
    auto seen = site.seen();
    ASSERT_GE(seen.size(), 2u);
    // No button sent it, so no button's field goes.
    EXPECT_EQ(seen[1].body, "username=bob&password=&lt=LT-7");
}

TEST_F(WebViewTest, EachActionAsksWithItsNavigationType) {
    open("/login");
    view->followLink("Skip");
    settle();
    view->reload();
    settle();
    view->goBack();
    settle();
    view->submitForm();
    settle();
    view->reload();  // the home page came from a redirect of a post: a GET to reload
    settle();
    std::vector<std::string> asked;
    for (const auto& e : listener->events) {
        if (e.starts_with("should")) asked.push_back(e.substr(7, 1));
    }
    // In order: 5 for the opening request, 0 link, 3 reload, 2 back, 1 form submit, 5 for its
    // redirect, 3 for the last reload.
    EXPECT_EQ(asked, (std::vector<std::string>{"5", "0", "3", "2", "1", "5", "3"}));
}

TEST_F(WebViewTest, ARefusedNavigationLoadsNothingAndKeepsThePage) {
    open("/login");
    view->fillField("username", "kept");
    listener->refuse = "/home";
    listener->events.clear();
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"request", [&] { view->loadRequest(URLRequest::requestWithURL(site.url("/home"))); }},
        {"link", [&] { view->followLink("Skip"); }},
        {"script", [&] { view->stringByEvaluatingJavaScriptFromString("location.href='/home'"); }},
    };
    for (const auto& c : cases) {
        c.act();
        settle();
        // The one path is the login page opened at the start.
        EXPECT_EQ(site.paths().size(), 1u) << c.what;
        EXPECT_EQ(view->request()->URL, site.url("/login")) << c.what;
        EXPECT_EQ(
            view->stringByEvaluatingJavaScriptFromString("document.getElementById('uname').value"),
            "kept")
            << c.what;
    }
    // One "should" for each case and nothing more: a navigation refused before it starts reports
    // neither a start nor a failure.
    EXPECT_EQ(listener->events.size(), 3u);
    // The view's own list isn't cleared with the listener's, so it holds the login page's approval
    // plus three refusals.
    EXPECT_EQ(view->decisions().size(), 4u);
    EXPECT_FALSE(view->decisions().back().allowed);
}

TEST_F(WebViewTest, BackShowsThePageAsItWasLeft) {
    EXPECT_FALSE(view->canGoBack());
    open("/login");
    view->fillField("uname", "typed");
    view->followLink("Skip");
    settle();
    EXPECT_TRUE(view->canGoBack());
    view->goBack();
    settle();
    EXPECT_EQ(view->request()->URL, site.url("/login"));
    EXPECT_EQ(
        view->stringByEvaluatingJavaScriptFromString("document.getElementById('uname').value"),
        "typed");
    EXPECT_FALSE(view->canGoBack());
    EXPECT_TRUE(view->canGoForward());
    EXPECT_EQ(site.paths().size(), 2u);  // from the history, not the server
}

// A script's location.replace leaves no way back to the page it left; assigning the location does.
TEST_F(WebViewTest, AReplacedLocationTakesTheShownPagesPlaceInTheHistory) {
    for (const bool replace : {true, false}) {
        open("/login");
        const long before = view->loader().historyIndex();
        view->stringByEvaluatingJavaScriptFromString(replace ? "location.replace('/home')"
                                                             : "location.assign('/home')");
        settle();
        EXPECT_EQ(view->request()->URL, site.url("/home")) << replace;
        // The first pass leaves /home in the login page's place. The second adds a login page
        // after it and then another /home, making three entries, so two steps back end on the
        // first /home.
        EXPECT_EQ(view->loader().historyIndex(), replace ? before : before + 1) << replace;
    }
    // Back past the assigned page and the login page before it: the first login page is gone.
    for (int step = 0; step < 2; ++step) {
        view->goBack();
        settle();
    }
    EXPECT_EQ(view->request()->URL, site.url("/home"));
    EXPECT_FALSE(view->canGoBack());
}

TEST_F(WebViewTest, FailuresCarryThePlatformsCodes) {
    net::testing::RefusingPort refusing;
    // Lies inside the app's folder but is never created, which separates a missing file (-1100)
    // from a forbidden one (-1102).
    auto inside = Sandbox::current()->documents() / "gone.html";
    struct Case {
        const char* what;
        std::function<void()> act;
        long code;
    } cases[] = {
        {"unsupported scheme", [&] { view->loadRequest(URLRequest::requestWithURL("wyx:Praise")); },
         -1002},
        {"nobody listens",
         [&] {
             view->loadRequest(URLRequest::requestWithURL(
                 "http://127.0.0.1:" + std::to_string(refusing.port()) + "/"));
         },
         -1004},
        {"file outside the app",
         [&] { view->loadRequest(URLRequest::requestWithURL("file:///etc/passwd")); }, -1102},
        {"file climbing out",
         [&] {
             // The address begins with an allowed folder, so comparing prefixes without resolving
             // the ".." parts would let it through.
             view->loadRequest(URLRequest::requestWithURL(
                 WebAddress::fileURL(Sandbox::current()->documents()) + "/../../../../etc/passwd"));
         },
         -1102},
        {"no such file",
         [&] { view->loadRequest(URLRequest::requestWithURL(WebAddress::fileURL(inside))); },
         -1100},
        {"endless redirects", [&] { open("/loop"); }, -1007},
        {"redirect to an app address", [&] { open("/applink"); }, -1002},
    };
    for (const auto& c : cases) {
        listener->codes.clear();
        c.act();
        settle();
        EXPECT_EQ(listener->codes, std::vector<long>{c.code}) << c.what;
    }
    // No case ever showed a page, and request() stays empty until one is shown, however many loads
    // were tried.
    EXPECT_FALSE(view->request());
}

TEST_F(WebViewTest, StoppingOrReplacingALoadCancelsIt) {
    view->loadRequest(URLRequest::requestWithURL(site.url("/slow")));
    // Waits until the site has the request, so that the stop hits a load already under way.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return site.paths().size() == 1; }));
    view->stopLoading();
    // Checked without turning the run loop: the cancellation is reported before stopLoading
    // returns.
    EXPECT_EQ(listener->codes, std::vector<long>{-999});

    view->loadRequest(URLRequest::requestWithURL(site.url("/slow")));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return site.paths().size() == 2; }));
    view->loadRequest(URLRequest::requestWithURL(site.url("/home")));
    // Waiting for request() as well makes sure /home is really shown, as no page was before it.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !view->isLoading() && view->request(); }));
    EXPECT_EQ(listener->codes, (std::vector<long>{-999, -999}));
    EXPECT_EQ(view->request()->URL, site.url("/home"));
}

TEST_F(WebViewTest, ALoadThatOutlivesItsTimeOutFailsWithTheTimeOutCode) {
    view->loadRequest(URLRequest::requestWithURL(
        site.url("/slow"), URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 6));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return site.paths().size() == 1; }));
    // With a time-out of 6 seconds, 5.9 must pass quietly and the next 0.2, making 6.1, must bring
    // the failure.
    RunLoop::main().runFor(5.9);
    EXPECT_TRUE(listener->codes.empty());
    RunLoop::main().runFor(0.2);
    EXPECT_EQ(listener->codes, std::vector<long>{-1001});
    EXPECT_FALSE(view->isLoading());
}

TEST_F(WebViewTest, ARefusedRedirectEndsTheLoad) {
    open("/login");
    listener->refuse = "/home";
    view->submitForm();
    settle();
    // Unlike a refusal at the outset, this one interrupts a load that has started, so it is
    // reported as a failure. The POST has already reached the site, yet the login page stays.
    EXPECT_EQ(listener->codes, std::vector<long>{102});
    EXPECT_EQ(site.paths().back(), "POST /login");
    EXPECT_EQ(view->request()->URL, site.url("/login"));
}

TEST_F(WebViewTest, ScriptAddressesRunInThePageInsteadOfLeavingIt) {
    view->loadHTMLString(
        "<form id=f action=\"javascript:done('form')\"><input name=q></form>"
        "<a href=\"javascript:document.getElementById('f').submit()\">Send</a>"
        "<a href=\"javascript:done('%E4%B8%AD')\">Escaped</a>",
        site.url("/"));
    settle();
    listener->events.clear();
    // Two script addresses in a row: the link's script submits the form, whose action is itself a
    // script that calls done.
    ASSERT_TRUE(view->followLink("Send").ok);
    ASSERT_TRUE(view->followLink("Escaped").ok);
    settle();
    const auto& calls = view->scriptHost().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arguments[0].text(), "form");
    // The address is percent-decoded as UTF-8 before it runs, so three escaped bytes arrive as one
    // character.
    EXPECT_EQ(calls[1].arguments[0].text(), "中");
    EXPECT_TRUE(listener->events.empty());
    EXPECT_TRUE(site.paths().empty());
}

TEST_F(WebViewTest, RequestsCarryTheirMethodBodyAndHeaders) {
    URLRequest request = URLRequest::requestWithURL(site.url("/login"));
    request.HTTPMethod = "POST";
    request.HTTPBody = "username=x&password=y";
    request.setValue_forHTTPHeaderField("yes", "X-Custom");
    view->loadRequest(request);
    settle();
    auto seen = site.seen();
    // The POST and the page it redirects to.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].body, "username=x&password=y");
    EXPECT_EQ(seen[0].custom, "yes");
    EXPECT_EQ(view->sentRequests().front().HTTPMethod, "POST");
}

TEST_F(WebViewTest, HTMLStringsAndFilesInsideTheAppLoad) {
    const auto folder = Sandbox::current()->documents();
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(folder / "page.html") << "<title>Local</title><a href='other.html'>Other</a>";
    view->loadRequest(URLRequest::requestWithURL(WebAddress::fileURL(folder / "page.html")));
    settle();
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title"), "Local");

    view->loadHTMLString("<title>Given</title><a href='/home'>Home</a>", site.url("/base/"));
    settle();
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title"), "Given");
    view->followLink("Home");
    settle();
    // A link starting with a slash resolves from the root of the base address, so "/base/" drops
    // out.
    EXPECT_EQ(view->request()->URL, site.url("/home"));
    // Neither the file nor the given HTML made a request to the site.
    EXPECT_EQ(site.paths(), std::vector<std::string>{"GET /home"});

    open("/missing");  // an error page is still a page
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("document.title"), "Not here");
    open("/plain");
    EXPECT_EQ(view->screenLines(),
              (std::vector<std::string>{"[web] " + site.url("/plain"), "just text"}));
}

}  // namespace
}  // namespace platform::testing
