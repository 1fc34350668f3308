/*
 * Plays a person using a web page on screen, through Driver, and checks both the screen text and
 * what the site receives. The page controller sits in a navigation controller inside the key
 * window; when a load finishes, it copies the document's title into the navigation bar. Tests load
 * a page, settle, then fill, submit, follow links or tap, and compare driver.screen() with the
 * expected text or read the site's log.
 */
#include <algorithm>

#include "WebTestFixture.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

namespace platform::testing {
namespace {

// A page that shows a web page filling its view, titled by the loaded document.
class WebPageController : public ViewController, public WebViewDelegate {
  public:
    // Created with the controller rather than in viewDidLoad, so it exists before the view is
    // loaded.
    std::shared_ptr<WebView> web = make<WebView>(Rect{0, 0, 375, 603});
    std::vector<std::string> finished;

    void viewDidLoad() override {
        web->setDelegate(this);
        web->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
        view()->addSubview(web);
    }
    void webViewDidFinishLoad(WebView& view) override {
        finished.push_back(view.request()->URL);
        // This is where the title in the "[nav]" line of the screen comes from; it is set again
        // after each finished load.
        navigationItem().setTitle(view.stringByEvaluatingJavaScriptFromString("document.title"));
    }
};

class WebDriverTest : public WebTest {
  protected:
    void SetUp() override {
        WebTest::SetUp();
        page = make<WebPageController>();
        window = std::make_shared<Window>();
        window->setRootViewController(make<NavigationController>(page));
        window->makeKeyAndVisible();
        settle();
    }
    void TearDown() override {
        // Window and page go before the base class drains the loop and resets the shared
        // instances.
        window.reset();
        page.reset();
        WebTest::TearDown();
    }

    Driver driver;
    std::shared_ptr<WebPageController> page;
    std::shared_ptr<Window> window;
};

TEST_F(WebDriverTest, APersonSignsInOnTheWebPageAndTheScreenShowsIt) {
    page->web->loadRequest(URLRequest::requestWithURL(site.url("/login")));
    settle();
    // Fields are shown by their name, "username", not by their id, "uname". The hidden field lt is
    // left out.
    EXPECT_EQ(driver.screen(),
              "[nav]  | Sign in | \n"
              "[web] Sign in\nSign in to continue\n<username: >\n<password: >\n[Sign in]\n"
              "[link: Skip]\n");

    // webFill takes an id or a name: "uname" is the id of the first field, while "password" is the
    // name of the second, whose id is "pwd".
    ASSERT_TRUE(driver.webFill("uname", "anna"));
    ASSERT_TRUE(driver.webFill("password", "secret"));
    // A password shows one star per character, six for "secret".
    EXPECT_NE(driver.screen().find("<username: anna>\n<password: ******>"), std::string::npos);
    ASSERT_TRUE(driver.webSubmit());
    settle();

    auto seen = site.seen();
    // GET /login, POST /login, then GET /home from following the redirect.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].method, "POST");
    // Fields go in document order, with the hidden lt and the pressed button included; the space
    // in "Sign in" is encoded as a plus.
    EXPECT_EQ(seen[1].body, "username=anna&password=secret&lt=LT-7&go=Sign+in");
    // Only the cookie from the form page is sent here, since session_key arrives with the answer
    // to this post.
    EXPECT_EQ(seen[1].cookie, "sid=S1");
    EXPECT_EQ(page->web->stringByEvaluatingJavaScriptFromString("document.title"), "Home");
    EXPECT_EQ(driver.screen(),
              "[nav]  | Home | \n[web] Home\nWelcome\n[link: Sign in again]\n[link: Away]\n");

    ASSERT_TRUE(driver.webLink("Sign in again"));
    settle();
    EXPECT_EQ(page->finished.back(), site.url("/login"));
}

TEST_F(WebDriverTest, StepsThatFindNothingSaySo) {
    page->web->loadRequest(URLRequest::requestWithURL(site.url("/login")));
    settle();
    // The steps are stored as functions so that each runs inside the loop, beside the message
    // expected of it.
    struct Case {
        const char* what;
        std::function<DriverResult()> step;
        const char* message;
    } cases[] = {
        {"unknown field", [&] { return driver.webFill("nothing", "x"); },
         "the page has no field \"nothing\""},
        {"hidden field", [&] { return driver.webFill("lt", "x"); },
         "\"lt\" is not a field a person fills"},
        {"unknown form", [&] { return driver.webSubmit("other"); },
         "the page has no form \"other\""},
        {"unknown link", [&] { return driver.webLink("Nowhere"); },
         "the page has no link \"Nowhere\""},
    };
    for (const auto& c : cases) {
        auto result = c.step();
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
    }
    // The page does have a "Skip" link, so this failure comes from the hidden view alone.
    page->web->setHidden(true);
    EXPECT_EQ(driver.webLink("Skip").message, "no web page is on screen");
}

TEST_F(WebDriverTest, AFieldThePageDoesNotShowNeverTakesWhatAPersonTypes) {
    // Undisplayed fields named like the shown one come first, by name and by id.
    page->web->loadHTMLString(
        "<title>Sign in</title><form action='/login' method='post'>"
        "<input name='password' type='password' style='color: red; DISPLAY: none !important'>"
        "<div style='display:none'><input id='password' name='copy'></div>"
        "<span hidden><input name='pin' type='password'></span>"
        "<input name='code' hidden><input name='token' type='hidden'>"
        "<input name='password' type='password'>"
        "<input type='submit' value='Send'></form>",
        site.url("/"));
    settle();
    // "password" fits three fields here: an undisplayed one by name, one in an undisplayed div by
    // id, and the shown one last. Only the last may take the text.
    ASSERT_TRUE(driver.webFill("password", "secret"));
    EXPECT_NE(driver.screen().find("<password: ******>"), std::string::npos) << driver.screen();
    // Each is hidden another way: by a hidden parent, the hidden attribute, the hidden type, and a
    // parent with display:none.
    for (const char* hidden : {"pin", "code", "token", "copy"}) {
        const auto result = driver.webFill(hidden, "secret");
        EXPECT_FALSE(result.ok) << hidden;
        EXPECT_EQ(result.message, std::string("\"") + hidden + "\" is not a field a person fills");
    }
    ASSERT_TRUE(driver.webSubmit());
    settle();
    const auto seen = site.seen();
    const auto post = std::find_if(seen.begin(), seen.end(),
                                   [](const WebSite::Seen& s) { return s.method == "POST"; });
    ASSERT_NE(post, seen.end());
    // Undisplayed fields are still submitted, with empty values. The submit button has no name, so
    // it adds nothing.
    EXPECT_EQ(post->body, "password=&copy=&pin=&code=&token=&password=secret")
        << "the secret went only into the shown field";
}

TEST_F(WebDriverTest, AnElementWithAClickHandlerShowsAsAButtonAndATapFiresIt) {
    // Covers both ways of attaching a handler, the onclick attribute and addEventListener. The
    // unary plus turns the text into a number; without it "0" + 1 would give "01".
    page->web->loadHTMLString(
        "<title>Tally</title><p id=count>0</p><div onclick=\"var c = "
        "document.getElementById('count'); c.textContent = +c.textContent + 1\">Add one</div>"
        "<span id=reset>Reset</span><script>document.getElementById('reset').addEventListener("
        "'click', function () { document.getElementById('count').textContent = '0'; });</script>",
        site.url("/"));
    settle();
    EXPECT_EQ(driver.screen(), "[nav]  | Tally | \n[web] Tally\n0\n[Add one]\n[Reset]\n");
    ASSERT_TRUE(driver.tap("Add one"));
    ASSERT_TRUE(driver.tap("Add one"));
    // No settle() after the taps: the handlers have taken effect when tap() returns, so two taps
    // show 2.
    EXPECT_NE(driver.screen().find("[web] Tally\n2\n"), std::string::npos);
    ASSERT_TRUE(driver.tap("Reset"));
    EXPECT_NE(driver.screen().find("[web] Tally\n0\n"), std::string::npos);
    EXPECT_FALSE(driver.tap("Tally!"));
}

}  // namespace
}  // namespace platform::testing
