/*
 * Drives web views against a loopback HTTP server whose pages carry their own scripts, then checks
 * what those scripts did. A fixture test usually registers a page under a name, loads it and lets
 * the run loop settle before it asserts. The evidence comes from four places: the requests the
 * server noted, the navigations and contexts the delegate recorded, the messages a log sink kept,
 * and expressions evaluated in the page. Server handlers fill the request list under a mutex,
 * while the maps of pages and scripts are read without it, so a test fills those before starting a
 * load.
 */
#include <chrono>
#include <filesystem>
#include <fstream>

#include "WebTestFixture.h"
#include "platform/foundation/LogSink.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/CookieStorage.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/WKWebView.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebView.h"

namespace platform::testing {
namespace {

// Pages whose own scripts do the work, served on loopback with the API they call.
class ScriptSite {
  public:
    // One request as the server received it. The cookie is empty when the request had no Cookie
    // header, which is how the tests tell that none was sent.
    struct Seen {
        std::string target;
        std::string method;
        std::string body;
        std::string cookie;
    };

    // The handlers capture this, so the site has to stay at one address for as long as the server
    // runs.
    ScriptSite() {
        auto& s = server.server();
        // The name in the address is the key in the pages map: /pages/fill.html looks up "fill".
        // Only letters, digits and underscores match. The request is noted before the lookup, so a
        // 404 counts in seen() as well.
        s.Get(R"(/pages/(\w+)\.html)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            auto it = pages.find(req.matches[1]);
            if (it == pages.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "text/html; charset=utf-8");
        });
        s.Get(R"(/js/(\w+)\.js)", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            // The subscript adds an empty entry for an unknown name, so a script nobody registered
            // is answered with an empty body and not with a 404.
            res.set_content(scripts[req.matches[1]], "application/javascript");
        });
        s.Post("/sent", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content("<title>Sent</title>", "text/html");
        });
        // Echoes the Cookie header it got, so that a page can show what was sent in its name. No
        // header here allows another origin to read the answer, unlike /api/open. The value goes
        // into the JSON unescaped, so a test cookie must not contain quotes.
        s.Get("/api/profile", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content(R"({"name":"Anna","cookie":")" + req.get_header_value("Cookie") + "\"}",
                            "application/json");
        });
        // An answer the server lets every origin read.
        s.Get("/api/open", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_header("Access-Control-Allow-Origin", "*");
            res.set_content(R"({"open":true,"cookie":")" + req.get_header_value("Cookie") + "\"}",
                            "application/json");
        });
        // Kept in a field because a constructor cannot use a fatal assertion; SetUp checks it.
        started = server.start();
    }
    // The server has to stop before the members go: mutex_ and seen_ are declared after it and so
    // are destroyed first, while a handler still running would use them.
    ~ScriptSite() { server.stop(); }

    std::string url(const std::string& path) const { return server.url(path); }
    // Returns a copy taken under the lock, so a test can index it while the server may still be
    // adding requests. A later request does not show up in a copy already taken.
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    std::map<std::string, std::string> pages;
    std::map<std::string, std::string> scripts;
    net::testing::LoopbackServer server;
    bool started = false;

  private:
    void note(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.target, req.method, req.body, req.get_header_value("Cookie")});
    }
    mutable std::mutex mutex_;
    std::vector<Seen> seen_;
};

// Plays both delegate roles for a view and records what it is told, in order. Tests clear asked
// after loading a page when they want only the navigations that follow.
class Listener : public WebViewDelegate, public WebScriptContextDelegate {
  public:
    // Every request is recorded, also the refused ones. Only addresses starting with "wyx:" are
    // refused; the "jscall:" address of the hidden frame test is let through. The type is stored
    // as an int so that a pair can be compared with plain numbers.
    bool webView_shouldStartLoadWithRequest(WebView&, const URLRequest& request,
                                            WebViewNavigationType type) override {
        asked.emplace_back(request.URL, static_cast<int>(type));
        return !request.URL.starts_with("wyx:");
    }
    void webView_didCreateJavaScriptContext(
        WebContentView&, const std::shared_ptr<ScriptContext>& context) override {
        contexts.push_back(context->URL());
        // The object has to be in place before the page's first script runs, since the login page
        // calls it while loading. Without an exported object the page gets no such global.
        if (exported) context->setObject("JSKitOnClient", exported);
    }
    std::vector<std::pair<std::string, int>> asked;
    std::vector<std::string> contexts;
    std::shared_ptr<ScriptExport> exported;
};

// Keeps the bare message of each record it is handed, whatever its level, and ignores the second
// argument. The fixture searches these through warned().
class Warnings : public LogSink {
  public:
    void write(const LogRecord& record, const std::string&) override {
        messages.push_back(record.message);
    }
    std::vector<std::string> messages;
};

class PageScriptsTest : public WebTest {
  protected:
    // The base fixture is set up first, then the server is checked, since without it each load
    // would fail for a reason that has nothing to do with scripts. Both delegates are attached
    // before a test loads anything, so the first page's context is recorded too.
    void SetUp() override {
        WebTest::SetUp();
        ASSERT_TRUE(pages.started);
        view = make<WebView>(Rect{0, 0, 320, 480});
        listener = std::make_shared<Listener>();
        view->setDelegate(listener);
        view->setScriptContextDelegate(listener);
        Logger::shared().addSink(warnings);
    }
    // The view is released while the base fixture is still set up, and only then is the base torn
    // down.
    void TearDown() override {
        view.reset();
        WebTest::TearDown();
    }
    // The page is registered before the load starts, because the server looks it up when the
    // request arrives. The name must fit the route's \w+ pattern. Nothing is asserted here: a page
    // that fails to load shows only in the caller's checks.
    void open(const std::string& name, const std::string& html) {
        pages.pages[name] = html;
        view->loadRequest(URLRequest::requestWithURL(pages.url("/pages/" + name + ".html")));
        settle();
    }
    // Gives the result as text. A script that raises or is stopped reads as an empty string, so a
    // test that needs the error asks the loader's evaluate instead.
    std::string eval(const std::string& script) {
        return view->stringByEvaluatingJavaScriptFromString(script);
    }
    // Looks for a part of a message anywhere in what was logged since SetUp, so it cannot tell
    // which page or script caused it.
    bool warned(const std::string& part) const {
        for (const auto& m : warnings->messages) {
            if (m.find(part) != std::string::npos) return true;
        }
        return false;
    }

    ScriptSite pages;
    std::shared_ptr<WebView> view;
    std::shared_ptr<Listener> listener;
    std::shared_ptr<Warnings> warnings = std::make_shared<Warnings>();
};

TEST_F(PageScriptsTest, APageScriptFillsItsFieldAndSubmitsItsForm) {
    open("fill",
         "<title>Fill</title><form id=f action='/sent' method=post><input name=q id=q>"
         "<input type=checkbox name=keep></form>"
         "<script>var q = document.querySelector('#f input[name=q]'); q.value = 'hello world';"
         "document.getElementsByName('keep')[0].checked = true;"
         "document.forms[0].submit();</script>");
    // The page's own GET is seen[0] and the form's post seen[1]. In the body the space of "hello
    // world" becomes "+", and a ticked box without a value attribute is sent as "on".
    const auto seen = pages.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].body, "q=hello+world&keep=on");
    EXPECT_EQ(eval("document.title"), "Sent");
    EXPECT_EQ(listener->asked.back(), std::make_pair(pages.url("/sent"), 1));
}

TEST_F(PageScriptsTest, AClickHandlerStartsAWyxNavigationThatTheListenerIsAskedAbout) {
    // Three ways to react to a tap are covered: an inline handler, a listener added by script, and
    // an onclick property whose false result cancels the link.
    open("article",
         "<title>Article</title><p>Read 3</p><span id=praise onclick=\"praised++; "
         "location.href='wyx:PraiseBtnClicked'\">Praise</span><div id=collect>Collect</div>"
         "<a id=more href='/pages/other.html'>More</a>"
         "<script>var praised = 0;"
         "document.getElementById('collect').addEventListener('click', function (e) {"
         "  window.location = 'wyx:CollectBtnClicked'; });"
         "document.getElementById('more').onclick = function () { return false; };</script>");
    // Elements with a click handler are printed in brackets though they are a span and a div.
    // "Read 3" has none, so it is printed bare, and the tap on it at the end fails.
    EXPECT_EQ(view->screenLines(), (std::vector<std::string>{"[web] Article", "Read 3", "[Praise]",
                                                             "[Collect]", "[link: More]"}));
    // Drops the record of the page's own load, so the comparison below holds only what the taps
    // caused.
    listener->asked.clear();
    ASSERT_TRUE(view->tapElement("Praise").ok);
    ASSERT_TRUE(view->tapElement("Collect").ok);
    ASSERT_TRUE(view->followLink("More").ok);  // its handler keeps the page
    settle();
    // Two entries for three actions: the More link asked for nothing, since its handler returned
    // false. The order is that of the taps.
    EXPECT_EQ(listener->asked, (std::vector<std::pair<std::string, int>>{
                                   {"wyx:PraiseBtnClicked", 5}, {"wyx:CollectBtnClicked", 5}}));
    // The counter went from 0 to 1, so the whole inline handler ran once, not just its navigation.
    // The refused addresses also left the article as the view's current page.
    EXPECT_EQ(eval("praised"), "1");
    EXPECT_EQ(view->request()->URL, pages.url("/pages/article.html"));
    EXPECT_FALSE(view->tapElement("Read 3").ok);
}

// What an inline "display: none", the hidden attribute or a hidden input keeps off the page is
// neither printed nor tapped nor followed, until a script shows it.
TEST_F(PageScriptsTest, AnUndisplayedButtonIsNeitherShownNorTappedUntilAScriptShowsIt) {
    // The style is written with mixed case and a space before the colon, so the check for it must
    // not depend on exact spelling. It sits on the box, and the span and link inside are hidden
    // through their parent.
    open("onetap",
         "<title>One tap</title><p>Number</p>"
         "<div id=box style='color: red; DISPLAY : None'><span id=go onclick=\"tapped++\">"
         "一键登录</span><a href='/pages/other.html'>Other</a></div>"
         "<button id=later hidden onclick=\"tapped++\">Later</button>"
         "<input type=hidden name=token value=secret-token>"
         "<script>var tapped = 0;</script>");
    EXPECT_EQ(view->screenLines(), (std::vector<std::string>{"[web] One tap", "Number"}));
    EXPECT_FALSE(view->tapElement("一键登录").ok);
    EXPECT_FALSE(view->tapElement("Later").ok);
    EXPECT_FALSE(view->followLink("Other").ok);
    // Not only did the taps report failure, no handler ran either.
    EXPECT_EQ(eval("tapped"), "0");
    // Changing the style of the box brings back both of its children at once. The Later button
    // stays away, since its own hidden attribute is untouched, and so does the hidden token input.
    eval("document.getElementById('box').style.display = 'block'; 'ok'");
    EXPECT_EQ(view->screenLines(),
              (std::vector<std::string>{"[web] One tap", "Number", "[一键登录]", "[link: Other]"}));
    ASSERT_TRUE(view->tapElement("一键登录").ok);
    EXPECT_EQ(eval("tapped"), "1");
}

TEST_F(PageScriptsTest, ATimerChangesTheTitleAfterTwoSecondsOfTheVirtualClock) {
    auto wk = make<WKWebView>(Rect{0, 0, 320, 480});
    std::vector<std::string> titles;
    // Collects each title as it is announced, so a title that appeared only for a moment would
    // still be caught in the final comparison.
    wk->titleObservable().observe(
        [&](const std::string& now, const std::optional<std::string>&) { titles.push_back(now); });
    // The first timer passes its extra argument 'Later' to the callback as t. The interval fires
    // at 500, 1000 and 1500 ms and clears itself on the third tick. The string timer due at 1000
    // ms is cancelled at once, so 'never' must not become a title.
    pages.pages["timer"] =
        "<title>Start</title><script>var ticks = 0;"
        "setTimeout(function (t) { document.title = t; }, 2000, 'Later');"
        "var every = setInterval(function () { if (++ticks == 3) clearInterval(every); }, 500);"
        "var never = setTimeout(\"document.title = 'never'\", 1000); clearTimeout(never);</script>";
    wk->loadRequest(URLRequest::requestWithURL(pages.url("/pages/timer.html")));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return !wk->isLoading() && !wk->title().empty(); }));
    EXPECT_EQ(wk->title(), "Start");
    // After 1.9 seconds the 2000 ms timer is not yet due; the next 0.2 seconds bring the total to
    // 2.1 and pass it.
    RunLoop::main().runFor(1.9);
    EXPECT_EQ(wk->title(), "Start");
    RunLoop::main().runFor(0.2);
    EXPECT_EQ(wk->title(), "Later");
    // Five more seconds would give the interval ten further ticks if clearing it from inside its
    // own callback had no effect; ticks stays at 3.
    RunLoop::main().runFor(5);
    EXPECT_EQ(titles, (std::vector<std::string>{"Start", "Later"}));
    EXPECT_EQ(wk->loader().evaluate("ticks").value.toString(), "3");
    // A timer that has fired, one that was cleared and one cancelled before its time must all be
    // gone from the run loop, or they would keep it busy after the test.
    EXPECT_EQ(RunLoop::main().pendingTimerCount(), 0u);
}

TEST_F(PageScriptsTest, ARequestCarriesTheStoredCookiesAndReadsItsJSONAnswer) {
    net::Cookie cookie;
    cookie.name = "session_key";
    cookie.value = "K9";
    // This is the host the loopback pages are loaded from, so the cookie fits the page's own
    // requests.
    cookie.domain = "127.0.0.1";
    cookie.path = "/";
    net::CookieStorage::shared()->setCookie(cookie);
    // The page tries to set a Cookie header itself, which must not replace or join the stored
    // cookie. The second request goes to the same server under the name localhost, which makes it
    // another origin. The last line sets refused to false after elsewhere.send(), so the test
    // relies on the error arriving later and not from inside send().
    open("profile",
         "<title>Profile</title><p id=out>waiting</p><script>"
         "var r = new XMLHttpRequest(); r.open('GET', '/api/profile');"
         "r.setRequestHeader('Accept', 'application/json');"
         "r.setRequestHeader('Cookie', 'forged=1');"
         "r.onreadystatechange = function () { if (r.readyState == 4) states = r.status; };"
         "r.onload = function () { var p = JSON.parse(r.responseText);"
         "  document.getElementById('out').innerText = p.name + ' ' + p.cookie + ' ' + "
         "  r.getResponseHeader('Content-Type'); };"
         "var elsewhere = new XMLHttpRequest(); elsewhere.open('GET', '" +
             pages.server.url("/api/profile", "localhost") +
             "'); elsewhere.onerror = function () { refused = true; }; elsewhere.send();"
             "var states = 0, refused = false; r.send();</script>");
    // onreadystatechange stores the status when readyState reaches 4. The settle after it leaves
    // time for onload, which writes the text checked next, and for the other request's error.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return eval("states") == "200"; }));
    settle();
    EXPECT_EQ(eval("document.getElementById('out').textContent"),
              "Anna session_key=K9 application/json");
    // The request to localhost ended in onerror, and the count below shows that it did not reach
    // the server: a third entry would be there otherwise.
    EXPECT_EQ(eval("refused"), "true");
    const auto seen = pages.seen();
    ASSERT_EQ(seen.size(), 2u);  // the page and its own origin's answer
    EXPECT_EQ(seen[1].target, "/api/profile");
    EXPECT_EQ(seen[1].cookie, "session_key=K9");
}

// A local file is an origin of its own: its requests to a server go without the user's cookies,
// and their answers read only with the server's leave.
TEST_F(PageScriptsTest, AFilePagesRequestsCarryNoCookiesAndReadOnlyWhatTheServerAllows) {
    // The same cookie as a loopback page would send is stored here, so an empty Cookie header
    // below means it was withheld, not that there was none.
    net::Cookie cookie;
    cookie.name = "session_key";
    cookie.value = "K9";
    cookie.domain = "127.0.0.1";
    cookie.path = "/";
    net::CookieStorage::shared()->setCookie(cookie);
    const auto folder = Sandbox::current()->documents();
    // The folder may not exist yet, and an output stream does not create missing folders.
    std::filesystem::create_directories(folder);
    const auto file = folder / "local.html";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the view loads it. Request a asks for an answer without an allowing header, request b
    // for one with it.
    std::ofstream(file) << "<title>Local</title><script>"
                           "var closed = 'waiting', open = 'waiting';"
                           "var a = new XMLHttpRequest(); a.open('GET', '" +
                               pages.url("/api/profile") +
                               "');"
                               "a.onload = function () { closed = 'read ' + a.responseText; };"
                               "a.onerror = function () { closed = 'refused ' + a.status + ' [' + "
                               "  a.responseText + ']'; }; a.send();"
                               "var b = new XMLHttpRequest(); b.open('GET', '" +
                               pages.url("/api/open") +
                               "');"
                               "b.onload = function () { open = JSON.parse(b.responseText); };"
                               "b.send();</script>";
    view->loadRequest(URLRequest::requestWithURL(WebAddress::fileURL(file)));
    // Both variables start as 'waiting' and are changed by the callbacks, so this waits until each
    // request has ended one way or the other.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return eval("closed") != "waiting" && eval("open") != "waiting"; }));
    // A refused answer tells the page nothing: status 0 and no text, although the server did
    // reply.
    EXPECT_EQ(eval("closed"), "refused 0 []");
    // The first open is the page's variable holding the parsed answer, the second the field in it.
    EXPECT_EQ(eval("open.open"), "true");
    EXPECT_EQ(eval("open.cookie"), "");
    const auto seen = pages.seen();
    // The page came from disk, so both entries are its requests. The refused one is among them: it
    // was sent, and only its answer was kept from the page.
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& request : seen) EXPECT_EQ(request.cookie, "") << request.target;
}

TEST_F(PageScriptsTest, AnExportedObjectIsCalledWithArgumentsAndThePagesResultIsReadBack) {
    std::vector<std::vector<ScriptValue>> received;
    listener->exported = std::make_shared<ScriptExport>();
    // The object returns its data as JSON text, which the page parses, so the string must be valid
    // JSON.
    listener->exported->setMethod("getClientInitData", [](const std::vector<ScriptValue>&) {
        return ScriptValue::string(R"({"appId":"kib","tries":2})");
    });
    // Captures received by reference, so the checks on it have to come before the second view
    // loads the same page and calls this again.
    listener->exported->setMethod("loginSuccess", [&](const std::vector<ScriptValue>& args) {
        received.push_back(args);
        return ScriptValue();
    });
    // The page's script calls the object while loading. tries arrives as 2 and goes back as 3, and
    // the call passes a string, a number and an object to show that each kind comes through.
    open("login",
         "<title>Login</title><script>"
         "var init = JSON.parse(JSKitOnClient.getClientInitData());"
         "JSKitOnClient.loginSuccess(JSON.stringify({result: init.appId, tries: init.tries + 1}),"
         " 7, {nested: [1, 2]});"
         "function total(a, b) { return a + b + init.tries; }</script>");
    // One page gives one context, with the page's own address.
    EXPECT_EQ(listener->contexts, std::vector<std::string>{pages.url("/pages/login.html")});
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), 3u);
    EXPECT_EQ(received[0][0].text(), R"({"result":"kib","tries":3})");
    EXPECT_EQ(received[0][1].numberValue(), 7);
    // The third argument was passed as an object, and its text is the JSON form of it.
    EXPECT_EQ(received[0][2].text(), R"({"nested":[1,2]})");
    // Calls to an exported object are also entered in the host's own record, under the object's
    // name and the method's.
    EXPECT_EQ(view->scriptHost().calls().back().function, "JSKitOnClient.loginSuccess");

    // The page's function uses its own variable: 1 + 2 plus init.tries, which is 2, makes 5.
    EXPECT_EQ(eval("total(1, 2)"), "5");
    // The pointer is kept until the end of the test, to see what a context does once its page is
    // replaced.
    auto context = view->javaScriptContext();
    ASSERT_TRUE(context);
    EXPECT_EQ(context->evaluateScript("typeof JSKitOnClient.loginSuccess").value.text(),
              "function");

    // The newer view answers through its completion, with the value as the page made it.
    auto wk = make<WKWebView>(Rect{0, 0, 320, 480});
    wk->setScriptContextDelegate(listener);
    wk->loadRequest(URLRequest::requestWithURL(pages.url("/pages/login.html")));
    settle();
    std::optional<ScriptValue> answer;
    // 4 + 4 plus the 2 tries makes 10. The completion writes to a local variable, so the run loop
    // has to settle before it is read; answer stays empty if the completion is not called.
    wk->evaluateJavaScript("total(4, 4)", [&](const std::optional<ScriptValue>& result,
                                              const std::optional<WebError>&) { answer = result; });
    settle();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->numberValue(), 10);

    // A page that is gone answers nothing.
    view->loadHTMLString("<title>next</title>", "");
    settle();
    // Holding the pointer keeps the context object but not the page: it reports itself closed, and
    // evaluating even a constant gives an exception.
    EXPECT_FALSE(context->isOpen());
    EXPECT_TRUE(context->evaluateScript("1").exception);
}

TEST_F(PageScriptsTest, AHiddenFramesAddressIsAskedAboutAndNeverLoaded) {
    // The page's own object turns a call into an address: the arguments are written as JSON,
    // encoded, and set as the source of an invisible frame.
    open("bridge",
         "<title>Bridge</title><script>var frame = document.createElement('iframe');"
         "frame.style.display = 'none'; document.documentElement.appendChild(frame);"
         "window.JSKitOnClient = { loginOut: function () { frame.src = 'jscall:loginOut:' + "
         "encodeURIComponent(JSON.stringify(arguments)); } };</script>");
    listener->asked.clear();
    eval("JSKitOnClient.loginOut('a', 'b')");
    settle();
    ASSERT_EQ(listener->asked.size(), 1u);
    // JSON.stringify turns the arguments object into one keyed by position, so the call with 'a'
    // and 'b' becomes {"0":"a","1":"b"}, and encodeURIComponent then escapes the braces, quotes,
    // colons and comma.
    EXPECT_EQ(listener->asked[0].first,
              "jscall:loginOut:%7B%220%22%3A%22a%22%2C%221%22%3A%22b%22%7D");
    // The decision was recorded as one about a frame, so the page itself stays current although
    // the listener did not refuse the address.
    EXPECT_FALSE(view->decisions().back().mainFrame);
    EXPECT_EQ(view->request()->URL, pages.url("/pages/bridge.html"));
    EXPECT_EQ(eval("document.getElementsByTagName('iframe')[0].style.display"), "none");
}

TEST_F(PageScriptsTest, AnEndlessLoopIsStoppedWithinItsBudgetAndThePageGoesOn) {
    // A fifth of a second, measured in real time, so the test takes steady_clock readings around
    // the load and not the run loop's clock.
    view->scriptHost().setTimeBudget(0.2);
    const auto start = std::chrono::steady_clock::now();
    // The catch block loops again on purpose: catching the error that stops the first loop must
    // not win the script more time. The second script shows that only the stuck one is ended.
    open("loop",
         "<title>Loop</title><script>document.title = 'first'; "
         "try { while (true) {} } catch (e) { while (true) {} }</script>"
         "<script>document.title = 'after';</script>");
    const auto spent = std::chrono::steady_clock::now() - start;
    // Far above the budget, so that a slow machine does not fail the test, yet enough to notice a
    // loop that is not stopped.
    EXPECT_LT(spent, std::chrono::seconds(5));
    EXPECT_EQ(eval("document.title"), "after");
    EXPECT_TRUE(warned("time budget"));
    // The app's own evaluations are bounded too. The view's text result hides the error, while the
    // loader's outcome names it, and the sum after them shows that the page still answers.
    EXPECT_EQ(eval("for (;;) {}"), "");
    EXPECT_TRUE(view->loader().evaluate("while (1) {}").exception->starts_with("RangeError"));
    EXPECT_EQ(eval("1 + 1"), "2");
}

// The budget bounds the page's scripts, not the engine's own set-up of the document: on a slow
// machine a page must not come up without one.
TEST_F(PageScriptsTest, TheDocumentIsSetUpWhateverTheBudget) {
    // So little time that practically any script work would exceed it. The page has no scripts of
    // its own, so only the engine's preparation is at stake.
    view->scriptHost().setTimeBudget(1e-12);
    open("tiny", "<title>Tiny</title><p>text</p>");
    EXPECT_FALSE(warned("could not be set up"));
}

TEST_F(PageScriptsTest, AScriptErrorIsLoggedAndLeavesThePageUsable) {
    // noSuchFunction() ends its own script element, so 'never' is not assigned, but the next
    // element runs and leaves the title at 'Working'.
    open("broken",
         "<title>Broken</title><form action='/sent' method=post><input name=q>"
         "<button id=go onclick='undefinedHandler()'>Go</button></form>"
         "<script>document.title = 'partly'; noSuchFunction(); document.title = 'never';</script>"
         "<script>document.title = 'Working';</script>");
    EXPECT_EQ(eval("document.title"), "Working");
    EXPECT_TRUE(warned("noSuchFunction"));
    ASSERT_TRUE(view->fillField("q", "still").ok);
    ASSERT_TRUE(view->tapElement("Go").ok);  // the failing handler does not stop the button
    settle();
    const auto seen = pages.seen();
    // The page and the post. A button without a type submits its form, and as it has no name it
    // adds nothing to the body.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].body, "q=still");
}

TEST_F(PageScriptsTest, ScriptsRunInDocumentOrderFromThePagesOwnOriginOnly) {
    pages.scripts["first"] = "order.push('external');";
    // The localhost address names the same script on another origin, and the text/template element
    // is data, not a script. Neither may add to order, while the load handler adds its entry after
    // the last script has run.
    open("ordered",
         "<title>Ordered</title><script>var order = ['inline'];</script>"
         "<script src='/js/first.js'></script>"
         "<script src='" +
             pages.server.url("/js/first.js", "localhost") +
             "'></script>"
             "<script type='text/template'>order.push('template');</script>"
             "<script>order.push('last'); window.onload = function () { order.push('load'); "
             "};</script>");
    EXPECT_EQ(eval("order.join()"), "inline,external,last,load");
    // The page and its own first.js. The copy on localhost was not even fetched.
    EXPECT_EQ(pages.seen().size(), 2u);
}

TEST_F(PageScriptsTest, WithScriptsOffAPagesScriptsDoNotRunButTheAppsEvaluationsDo) {
    // Set before the page is loaded, since the setting has to hold when the page's scripts would
    // run.
    view->setScriptsEnabled(false);
    open("off",
         "<title>Off</title><a href=\"javascript:document.title='clicked'\">Run</a>"
         "<span onclick='x()'>Tap</span><script>document.title = 'changed';</script>");
    EXPECT_EQ(eval("document.title"), "Off");
    // With scripts off the span's onclick makes it no button, so it is printed without brackets.
    // The javascript: link is still listed and can be followed, but following it changes nothing.
    EXPECT_EQ(view->screenLines(), (std::vector<std::string>{"[web] Off", "[link: Run]", "Tap"}));
    ASSERT_TRUE(view->followLink("Run").ok);
    EXPECT_EQ(eval("document.title"), "Off");
    // Turning scripts off binds the page only; the app can still read and change it.
    EXPECT_EQ(eval("document.title = 'by the app'"), "by the app");

    WKWebViewConfiguration configuration;
    configuration.preferences.javaScriptEnabled = false;
    // The newer view takes the setting from the configuration it is made with.
    auto wk = make<WKWebView>(Rect{}, configuration);
    EXPECT_FALSE(wk->scriptsEnabled());
}

TEST(PageScriptGlobalsTest, APageShownDefinesItsGlobalsAndDropsItsPredecessors) {
    // The same name is declared in the head and again in the body; scripts run in document order,
    // so the later value stands. The element with a src has its inline text ignored, so fromFile
    // is not defined at all.
    auto first = HTMLDocument::parse(
        "<html><head><script>var orvapp_share_title = '标题';</script>"
        "<script src=\"/x.js\">var fromFile = 'no';</script>"
        "<script>var mixed = 'yes'; run(); var after = 1;</script></head>"
        "<body><script>var orvapp_share_title = '后来'; var late = 1;</script></body></html>");
    ScriptHost host;
    host.pageChanged(first.get());
    EXPECT_EQ(host.global("orvapp_share_title")->toString(), "后来");
    EXPECT_EQ(host.global("late")->toString(), "1");
    EXPECT_EQ(host.global("mixed")->toString(), "yes");  // ran up to its failing call
    EXPECT_TRUE(host.global("after")->isUndefined());    // declared, never assigned
    EXPECT_FALSE(host.global("fromFile"));
    // Evaluating with the document given to pageChanged reaches the same globals that its scripts
    // defined.
    EXPECT_EQ(host.evaluate("orvapp_share_title", first.get(), "http://h/").value.toString(),
              "后来");

    auto second = HTMLDocument::parse("<html><body>nothing</body></html>");
    // Replacing the page drops its globals fully: the lookup finds nothing, and a script that uses
    // the name raises an error instead of reading undefined.
    host.pageChanged(second.get());
    EXPECT_FALSE(host.global("orvapp_share_title"));
    EXPECT_TRUE(host.evaluate("orvapp_share_title", second.get(), "http://h/").exception);
}

// Answers each panel at once, from inside the call. The page's confirm and prompt need their
// result before the script can go on, and the recorded order shows that one panel ended before the
// next began.
class Panels : public WKUIDelegate {
  public:
    void webView_runJavaScriptConfirmPanelWithMessage(WKWebView&, const std::string& message,
                                                      const WKFrameInfo&,
                                                      std::function<void(bool)> done) override {
        seen.push_back("confirm " + message);
        done(true);
    }
    // Records the default text but answers "typed", so the page's result shows that the panel's
    // answer was used and not the default.
    void webView_runJavaScriptTextInputPanelWithPrompt(
        WKWebView&, const std::string& prompt, const std::string& value, const WKFrameInfo&,
        std::function<void(const std::optional<std::string>&)> done) override {
        seen.push_back("prompt " + prompt + " " + value);
        done("typed");
    }
    void webView_runJavaScriptAlertPanelWithMessage(WKWebView&, const std::string& message,
                                                    const WKFrameInfo&,
                                                    std::function<void()> done) override {
        seen.push_back("alert " + message);
        done();
    }
    std::vector<std::string> seen;
};

TEST_F(PageScriptsTest, PanelsAnswerConfirmAndPromptAndTheConsoleGoesToTheLog) {
    auto wk = make<WKWebView>(Rect{0, 0, 320, 480});
    auto panels = std::make_shared<Panels>();
    wk->setUIDelegate(panels);
    pages.pages["panels"] =
        "<title>Panels</title><script>var ok = confirm('Sure?'); var name = prompt('Name', 'x');"
        "alert(ok + ' ' + name); console.log('seen', {n: 1});</script>";
    wk->loadRequest(URLRequest::requestWithURL(pages.url("/pages/panels.html")));
    settle();
    // The alert's text is built from the two earlier answers, so "true typed" shows that both came
    // back to the script.
    EXPECT_EQ(panels->seen,
              (std::vector<std::string>{"confirm Sure?", "prompt Name x", "alert true typed"}));
    // The console joins its arguments with a space and writes an object as JSON.
    EXPECT_TRUE(warned("page console: seen {\"n\":1}"));
}

}  // namespace
}  // namespace platform::testing
