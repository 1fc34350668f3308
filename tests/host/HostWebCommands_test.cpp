/*
 * Drives a login page in a web view through typed session commands and checks the text screen,
 * each command's result and the requests the test site recorded. The fixture puts the page in a
 * window, creates the session, loads the login address and settles, so both tests begin with the
 * form on screen. One test follows the path that works, where the screen after each step is the
 * input to the next. The other sends commands that must be refused and compares their messages.
 */
#include "host/HostWebCommands.h"

#include <gtest/gtest.h>

#include "host/HostSession.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebTestFixture.h"
#include "platform/web/WebView.h"

namespace host {
namespace {

using platform::testing::WebTest;

// A page that shows a web page filling its view.
class WebPage : public platform::ViewController {
  public:
    std::shared_ptr<platform::WebView> web =
        platform::make<platform::WebView>(platform::Rect{0, 0, 375, 603});
    void viewDidLoad() override { view()->addSubview(web); }
};

class HostWebCommandsTest : public WebTest {
  protected:
    // The base set-up comes first because the login address below is taken from its site.
    void SetUp() override {
        WebTest::SetUp();
        page = platform::make<WebPage>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(platform::make<platform::NavigationController>(page));
        window->makeKeyAndVisible();
        session = std::make_unique<HostSession>();
        page->web->loadRequest(platform::URLRequest::requestWithURL(site.url("/login")));
        session->settle();
    }
    // Releases in the reverse order of use: the session before the window and page it reads, and
    // the base fixture last.
    void TearDown() override {
        session.reset();
        window.reset();
        page.reset();
        WebTest::TearDown();
    }
    // A plain substring search of the whole screen, so a "\n" in the text also requires the line
    // to end there.
    bool shows(const std::string& text) const {
        return session->screen().find(text) != std::string::npos;
    }

    std::shared_ptr<WebPage> page;
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<HostSession> session;
};

TEST_F(HostWebCommandsTest, APersonFillsSubmitsAndFollowsALinkOnTheWebPage) {
    ASSERT_TRUE(shows("[web] Sign in\n")) << session->screen();
    EXPECT_TRUE(session->execute("fill uname anna maria").ok);
    EXPECT_TRUE(session->execute("fill password s3cret").ok);
    // One string covers both rows, so their order is checked too. The value keeps its space, and
    // the password appears only as asterisks.
    EXPECT_TRUE(shows("<username: anna maria>\n<password: ******>\n")) << session->screen();
    const auto submitted = session->execute("submit");
    EXPECT_TRUE(submitted.ok) << submitted.message;
    ASSERT_TRUE(shows("[web] Home\nWelcome\n")) << session->screen();
    const auto posted = site.seen();
    // Must stop the test when it fails, since index 1 is read next.
    ASSERT_GE(posted.size(), 2u);
    EXPECT_EQ(posted[1].method, "POST");
    // Form encoding turns the space in "anna maria" into a plus sign.
    EXPECT_NE(posted[1].body.find("username=anna+maria"), std::string::npos) << posted[1].body;

    EXPECT_TRUE(session->execute("link Sign in again").ok);
    EXPECT_TRUE(shows("[web] Sign in\n")) << session->screen();
}

TEST_F(HostWebCommandsTest, WhatThePageDoesNotHaveIsAFailure) {
    struct Refused {
        const char* line;
        const char* message;
    };
    // Two kinds of refusal: a name the page lacks, which the message quotes, and a command with no
    // argument.
    const Refused refused[] = {
        {"fill nothing x", "the page has no field \"nothing\""},
        {"fill", "missing FIELD"},
        {"submit other", "the page has no form \"other\""},
        {"link Nowhere", "the page has no link \"Nowhere\""},
        {"link", "missing TEXT"},
    };
    for (const auto& r : refused) {
        const auto result = session->execute(r.line);
        EXPECT_FALSE(result.ok) << r.line;
        EXPECT_EQ(result.message, r.message) << r.line;
    }
}

}  // namespace
}  // namespace host
