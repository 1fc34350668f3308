#include "app/session/login/KibAutoLoginViewController.h"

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
        // The sign-on host's login form page: its form goes to the sign-on service. Another
        // host serves a page of the same form, under an address that merely mentions it.
        const std::string action = loginUrl() + "?service=" + loadingUrl();
        auto form = [action](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body><form name=\"ssoLoginForm\" method=\"post\" action=\"" +
                                action +
                                "\"><input id=\"uname\" name=\"username\">"
                                "<input id=\"pwd\" name=\"password\" type=\"password\">"
                                "</form></body></html>",
                            "text/html");
        };
        sso->on("/html.bundle/login.html", form);
        session->on("/other/form.html", form);
    }

    // Made as the incoming-link handling makes it.
    std::shared_ptr<KibAutoLoginViewController> startAutoLogin(const std::string& loadingAddress) {
        auto page = platform::make<KibAutoLoginViewController>();
        page->setLoginUrl_loadingUrl(loginUrl(), loadingAddress);
        page->setDelegate(platform::WeakRef<OrvLoginViewControllerDelegate>(listener));
        page->setLoginName("lina");
        page->setPassword("demo-pass-2");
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

TEST_F(KibAutoLoginViewControllerTest, TheSignOnPageUncoversThePage) {
    auto page = startAutoLogin(loadingUrl());
    EXPECT_EQ(shownUrl(*page).rfind(loginUrl(), 0), 0u);
    EXPECT_TRUE(page->loadingView()->isHidden());
    // The plain page's filling does not run here.
    EXPECT_TRUE(listener->logins.empty());
}

TEST_F(KibAutoLoginViewControllerTest, TheLoginFormIsFilledSentAndTheSignOnReported) {
    auto page = startAutoLogin(loadingUrl());
    load(*page, sso->address() + "/html.bundle/login.html");
    const auto posts = sso->requestsTo("/cas/login");
    ASSERT_FALSE(posts.empty());
    EXPECT_EQ(posts.back().method, "POST");
    EXPECT_EQ(posts.back().param("username"), "lina");
    EXPECT_EQ(posts.back().param("password"), "demo-pass-2");
    // The arrival at the loading address tells the listener, as on the plain page.
    ASSERT_EQ(listener->logins.size(), 1u);
    EXPECT_EQ(listener->logins[0].userId, "10002");
    EXPECT_EQ(listener->logins[0].userName, "lina");
}

// The handed-over password goes only into the sign-on host's own login page, never into a page
// whose address merely holds the login page's name.
TEST_F(KibAutoLoginViewControllerTest, AnotherHostsPageNamingTheLoginPageIsNotFilled) {
    auto page = startAutoLogin(loadingUrl());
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
