// QR login through the facade, as a host calls it: the demo service's pre-login page for the
// code, its outcome after the page has gone, and the page's loading rules.

#include <gtest/gtest.h>

#include "account/Tovra.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/pages/TovraQRLoginViewController.h"
#include "demo/account/AccountQrPage.h"
#include "platform/web/WebAddress.h"
#include "tests/app/account/support/LoginPagesFixture.h"

namespace {

using Json = nlohmann::json;
using QRLoginPage = TovraQRLoginViewController;

// Collects what a QR login reports to its host. Both callbacks raise `calls`, so a test can tell
// no report from one and from a repeated one, while the two optionals tell success from failure.
struct QRLoginOutcome {
    std::optional<Json> result;
    std::optional<TovraError> error;
    int calls = 0;
};

// Drives the facade as a host would: SetUp initialises the module and gets a token, open() starts
// the login and lets the page load, and page() and shown() look at what is presented.
class TovraQRLoginTest : public account::test::LoginPagesFixture {
  protected:
    void SetUp() override {
        LoginPagesFixture::SetUp();
        init();
        // Forgets the calls recorded during set-up, so that a test can expect exactly one for the
        // page itself.
        accountSite().clearCalls();
        token = demo().command("account token zhangwei").text;
    }
    // The callbacks keep a reference to `out`, so it must outlive the login; the tests declare it
    // before they open the page.
    void open(QRLoginOutcome& out, const std::string& uuid, const std::string& accessToken) {
        Tovra::loadUuid(
            uuid, accessToken, hostPage(),
            [&out](const Json& result) {
                out.result = result;
                ++out.calls;
            },
            [&out](const TovraError& error) {
                out.error = error;
                ++out.calls;
            });
        advance(2);
    }
    // Null once the page is dismissed, which is how the tests see that it has gone.
    std::shared_ptr<QRLoginPage> page() const { return presentedPage<QRLoginPage>(); }
    // Gives an empty text when no page is shown, so a text check fails instead of reaching through
    // a null pointer.
    std::string shown() const {
        auto mine = page();
        return mine ? webText(mine->webView()) : "";
    }
    std::string token;
};

TEST_F(TovraQRLoginTest, AConfirmSucceedsAfterThePageHasGoneAndTheSwitchIsUndone) {
    // The starting state, without which "undone" at the end would prove nothing.
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn());
    QRLoginOutcome out;
    open(out, "demo-uuid", token);
    ASSERT_TRUE(page());
    EXPECT_NE(shown().find("二维码 demo-uuid"), std::string::npos) << shown();
    EXPECT_TRUE(TovraUtil::isScriptContextCallbackOn()) << "on while the page shows";
    const auto calls = accountSite().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, demo::AccountQrPage::kPath);
    EXPECT_EQ(calls[0].fields, (std::vector<std::string>{"uuid", "accessToken"}));
    // Compared as one exact text: the key's spelling and the value as the string "true", not a
    // boolean, both count.
    EXPECT_EQ(page()->webView()->stringByEvaluatingJavaScriptFromString(
                  "JSKitOnClient.getClientInitData()"),
              "{\"closeEorrorPage\":\"true\"}");

    ASSERT_TRUE(driver.tap("确认登录"));
    advance(1);
    // A single report, although the confirm also dismisses the page.
    ASSERT_EQ(out.calls, 1);
    ASSERT_TRUE(out.result);
    EXPECT_EQ(*out.result, (Json{{"result", "0"}, {"msg", "已确认登录"}}));
    EXPECT_FALSE(page()) << "the outcome comes after the dismissal";
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn());
}

TEST_F(TovraQRLoginTest, AResultThatIsNoJsonFailsAndTheSwitchIsUndoneToo) {
    QRLoginOutcome out;
    open(out, "", "");
    ASSERT_TRUE(page());
    EXPECT_NE(shown().find("登录已失效"), std::string::npos) << "empty texts for none\n" << shown();
    // Calls the native handler directly, past the page's script, with a text that is not JSON. The
    // host gets the module's own error and not the text.
    page()->methodWithJsonPara(std::string("abc"));
    advance(1);
    ASSERT_EQ(out.calls, 1);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->code, -899406);
    EXPECT_EQ(out.error->msg, "网络错误");
    EXPECT_FALSE(page());
    EXPECT_FALSE(TovraUtil::isScriptContextCallbackOn());
}

TEST_F(TovraQRLoginTest, LoadingRulesAndTheBuiltInErrorPage) {
    QRLoginOutcome out;
    open(out, "demo-uuid", token);
    auto mine = page();
    ASSERT_TRUE(mine);
    const auto bundle = platform::ProgramTree::path("/resources/HTMLResource.bundle");
    // Web addresses pass on the open API host and the account web host, and another https host is
    // refused. For files the place decides: error.html inside the bundle passes, a file elsewhere
    // on the disk does not.
    const struct {
        std::string address;
        bool allowed;
    } rows[] = {
        {TovraSettings::openApiAddress() + "/api/other.do", true},
        {demo().site("accountWeb")->address() + "/sdk/wap/index.do", true},
        {"https://elsewhere.example.com/page.html", false},
        {platform::WebAddress::fileURL(bundle + "/error.html"), true},
        {"file:///etc/passwd", false},
    };
    for (const auto& row : rows) {
        // Asks the delegate method itself, so the row tests the decision and the progress state
        // without loading the address.
        EXPECT_EQ(mine->webView_shouldStartLoadWithRequest(
                      *mine->webView(), platform::URLRequest::requestWithURL(row.address),
                      platform::WebViewNavigationType::Other),
                  row.allowed)
            << row.address;
        // rfind("file", 0) is 0 only for an address that starts with "file". The bundle's page is
        // therefore allowed yet expects no progress, just like the refused rows.
        EXPECT_EQ(mine->progressRunning(), row.allowed && row.address.rfind("file", 0) != 0)
            << row.address << ": progress only for an allowed outside page";
        // Ends the row's load; otherwise the progress begun by the second row would still run when
        // the third, a refused one, expects none.
        mine->webViewDidFinishLoad(*mine->webView());
    }
    // Reported by hand to the delegate, as a web view would after a load was cancelled.
    mine->webView_didFailLoadWithError(
        *mine->webView(), platform::WebError{platform::WebError::kURLDomain, -999, "cancelled"});
    advance(1);
    ASSERT_TRUE(mine->webView()->request());
    EXPECT_NE(mine->webView()->request()->URL.find("HTMLResource.bundle/error.html"),
              std::string::npos)
        << "a cancelled load shows the built-in error page too";
    EXPECT_EQ(out.calls, 0) << "no report: the page waits for its script";
}

}  // namespace
