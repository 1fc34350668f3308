#include "app/session/login/KibAutoLoginViewController.h"

#include <algorithm>

#include "LoginPageFixture.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace login::test {
namespace {

class KibAutoLoginViewControllerTest : public LoginPageFixture {
  protected:
    void SetUp() override {
        LoginPageFixture::SetUp();
        // Another host's page with a form like the sign-on service's.
        const std::string action = loginUrl() + "?service=" + loadingUrl();
        session->on("/other/form.html", [action](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><form name=\"ssoLoginForm\" method=\"post\" action=\"" +
                                action +
                                "\"><input id=\"uname\" name=\"username\">"
                                "<input id=\"pwd\" name=\"password\" type=\"password\">"
                                "</form></body></html>",
                            "text/html");
        });
    }

    // Made as the incoming-link handling makes it.
    std::shared_ptr<KibAutoLoginViewController> startAutoLogin(
        const std::string& loadingAddress, const std::string& password = "demo-pass-2") {
        auto page = platform::make<KibAutoLoginViewController>();
        page->setLoginUrl_loadingUrl(loginUrl(), loadingAddress);
        page->setDelegate(platform::WeakRef<OrvLoginViewControllerDelegate>(listener));
        page->setLoginName("lina");
        page->setPassword(password);
        show(page);
        return page;
    }
    static bool covered(KibAutoLoginViewController& page) {
        auto cover = page.loadingView();
        return !cover->isHidden() && page.view()->subviews().back() == cover;
    }
    void load(KibAutoLoginViewController& page, const std::string& url) {
        page.loginWebView()->loadRequest(platform::URLRequest::requestWithURL(url));
        settleAll();
    }
};

TEST_F(KibAutoLoginViewControllerTest, TheCoverIsWhiteWithASpinnerAndTheLoadingText) {
    auto page = startAutoLogin("http://127.0.0.1:1/external-session/60001");
    auto cover = page->loadingView();
    EXPECT_EQ(cover->superview(), page->view());
    EXPECT_EQ(cover->frame(), platform::Screen::mainScreen().bounds());
    EXPECT_EQ(cover->backgroundColor(), platform::Color::whiteColor());
    ASSERT_EQ(cover->subviews().size(), 2u);
    auto indicator =
        std::dynamic_pointer_cast<platform::ActivityIndicatorView>(cover->subviews()[0]);
    ASSERT_TRUE(indicator);
    EXPECT_EQ(indicator->activityIndicatorViewStyle(), platform::ActivityIndicatorViewStyle::Gray);
    EXPECT_EQ(indicator->frame(), (platform::Rect{110, 200, 20, 20}));
    EXPECT_TRUE(indicator->isAnimating());
    auto label = std::dynamic_pointer_cast<platform::Label>(cover->subviews()[1]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "加载中...");
    EXPECT_EQ(label->frame(), (platform::Rect{140, 200, 100, 20}));
    EXPECT_EQ(label->font().pointSize, 17);
    EXPECT_EQ(label->textColor(), platform::Color::colorWithWhite(0.2, 1));
    EXPECT_EQ(label->backgroundColor(), platform::Color::clearColor());
    EXPECT_EQ(page->loadingView(), cover);
}

TEST_F(KibAutoLoginViewControllerTest, TheCoverStaysUpUntilTheSignOnPageOrAFailure) {
    // A probe without an answer: nothing loads, the cover stays.
    auto page = startAutoLogin("http://127.0.0.1:1/external-session/60001");
    EXPECT_TRUE(driver.answerAlert("确定"));
    EXPECT_TRUE(covered(*page));
    load(*page, session->address() + "/other/form.html");
    EXPECT_TRUE(covered(*page));
    load(*page, "http://127.0.0.1:1/nothing");
    EXPECT_FALSE(covered(*page));
}

// The page the sign-on service really serves at its login address gets the handed-over login,
// sent once; the arrival tells the listener, and the login is remembered as a typed one is.
TEST_F(KibAutoLoginViewControllerTest, TheSignOnFormIsFilledSentAndTheSignOnReported) {
    auto page = startAutoLogin(loadingUrl());
    const auto seen = sso->requestsTo("/cas/login");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[1].method, "POST");
    EXPECT_EQ(seen[1].param("username"), "lina");
    EXPECT_EQ(seen[1].param("password"), "demo-pass-2");
    EXPECT_TRUE(page->loadingView()->isHidden());
    ASSERT_EQ(listener->logins.size(), 1u);
    EXPECT_EQ(listener->logins[0].userId, "10002");
    EXPECT_EQ(listener->logins[0].userName, "lina");
    EXPECT_EQ(listener->logins[0].password, "demo-pass-2");
    EXPECT_EQ(rememberedPassword(), "demo-pass-2");
}

// A handed-over password the service refuses goes out once: the form and the service's message
// stay in sight, uncovered, and nothing is remembered of it.
TEST_F(KibAutoLoginViewControllerTest, ARefusedLoginIsSentOnceAndLeavesTheFormInSight) {
    auto page = startAutoLogin(loadingUrl(), "stale-pass");
    const auto posts = sso->requestsTo("/cas/login");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[1].param("password"), "stale-pass");
    EXPECT_EQ(shownUrl(*page).rfind(loginUrl(), 0), 0u);
    EXPECT_TRUE(page->loadingView()->isHidden());
    const auto lines = page->loginWebView()->screenLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "用户名或密码错误"), lines.end());
    EXPECT_TRUE(listener->logins.empty());
    EXPECT_FALSE(rememberedPassword());
}

// The handed-over password goes only into the sign-on host's own login page, never into a page
// whose address merely holds the login page's name.
TEST_F(KibAutoLoginViewControllerTest, AnotherHostsPageNamingTheLoginPageIsNotFilled) {
    auto page = startAutoLogin(loadingUrl(), "stale-pass");
    sso->clear();
    const std::string foreign = session->address() + "/other/form.html?next=html.bundle/login.html";
    load(*page, foreign);
    EXPECT_EQ(shownUrl(*page), foreign);
    auto field = [&](const char* id) {
        return page->loginWebView()->stringByEvaluatingJavaScriptFromString(
            std::string("document.getElementById('") + id + "').value");
    };
    EXPECT_EQ(field("uname"), "");
    EXPECT_EQ(field("pwd"), "");
    EXPECT_TRUE(sso->requestsTo("/cas/login").empty());
    EXPECT_TRUE(listener->logins.empty());
}

}  // namespace
}  // namespace login::test
