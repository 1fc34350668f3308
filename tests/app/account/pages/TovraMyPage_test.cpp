// The my page through the facade, as a host calls it: the token exchanged for the demo
// session's cookies, the demo web host's page, and the ends the page or a back-swipe makes.

#include <gtest/gtest.h>

#include "account/Tovra.h"
#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"
#include "account/pages/TovraAuthUserViewController.h"
#include "account/request/TovraRequestManager.h"
#include "demo/account/AccountPageSite.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/web/WebAddress.h"
#include "tests/app/account/support/LoginPagesFixture.h"

namespace {

using Json = nlohmann::json;
using Page = TovraAuthUserViewController;

// Collects what the my page reports through its two callbacks, in order of arrival, so a test can
// check how many answers came and that the other kind stayed empty. The callbacks hold it by
// reference, so it has to outlive any tap, swipe or page message that can still answer.
struct Outcome {
    std::vector<Json> results;
    std::vector<TovraError> errors;
};

class TovraMyPageTest : public account::test::LoginPagesFixture {
  protected:
    // init() runs before clearCalls(), so requests it sends are not counted: calls()[0] and
    // callCount() in a test start from this point.
    void SetUp() override {
        LoginPagesFixture::SetUp();
        init();
        accountSite().clearCalls();
        token = demo().command("account token zhangwei").text;
    }
    // Opens the page over the host's and moves time on by 2 for the exchange and the load. The
    // callbacks stay tied to out after the return, so later taps and swipes add to the same
    // Outcome.
    void open(Outcome& out, const std::string& accessToken) {
        Tovra::openMyPage(
            accessToken, hostPage(), [&out](const Json& result) { out.results.push_back(result); },
            [&out](const TovraError& error) { out.errors.push_back(error); });
        advance(2);
    }
    // Null when no my page is presented, which the tests use as their check that it was dismissed
    // or never opened.
    std::shared_ptr<Page> page() const { return presentedPage<Page>(); }
    // Gives an empty string when there is no page, so a text search fails as an expectation
    // instead of dereferencing null.
    std::string shown() const {
        auto mine = page();
        return mine ? webText(mine->webView()) : "";
    }
    // Compares the name only, across the whole shared storage; a cookie's value and domain play no
    // part.
    static bool hasCookie(const std::string& name) {
        for (const auto& cookie : platform::net::CookieStorage::shared()->cookies()) {
            if (cookie.name == name) return true;
        }
        return false;
    }
    std::string token;
};

TEST_F(TovraMyPageTest, OpensWithTheDemoSessionAndSignOutEndsWithoutTouchingTheAppsCookies) {
    // The app's own cookie goes into the same shared storage before the visit. After sign-out the
    // session cookie must be gone and this one still there, which tells a targeted removal from
    // clearing the storage.
    platform::net::Cookie appSignOn{"KIBSSO", "ticket-of-the-app", "127.0.0.12"};
    platform::net::CookieStorage::shared()->setCookie(appSignOn);
    Outcome out;
    open(out, token);
    ASSERT_TRUE(page()) << "presented over the host's page";
    EXPECT_NE(shown().find("账号 138****0001"), std::string::npos) << shown();
    EXPECT_EQ(page()->title(), "我的") << "from the document title";
    EXPECT_TRUE(hasCookie(demo::AccountPageSite::kSessionCookie)) << "stored before the load";
    // Opening is not itself an answer: neither callback runs until the page or the user does
    // something.
    EXPECT_TRUE(out.results.empty() && out.errors.empty());

    ASSERT_TRUE(driver.tap("退出登录"));
    advance(1);
    // Signing out arrives through the failure callback, told apart by its code, and the success
    // callback is not used for it.
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].code, -7001);
    EXPECT_EQ(out.errors[0].msg, "我的页面用户点击了退出登录");
    EXPECT_FALSE(page()) << "dismissed";
    EXPECT_FALSE(hasCookie(demo::AccountPageSite::kSessionCookie));
    EXPECT_TRUE(hasCookie("KIBSSO")) << "the app's sign-on survives the visit";
    // Only the first request is pinned, because others, such as the response log, may follow it.
    // The token exchange has to be the one that comes first.
    const auto calls = accountSite().calls();
    ASSERT_GE(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, "/api/account/unifyLessLoginSafe.do");
    EXPECT_EQ(calls[0].tag, "19");
}

TEST_F(TovraMyPageTest, PageResultsAndTheBackSwipe) {
    Outcome out;
    open(out, token);
    auto mine = page();
    ASSERT_TRUE(mine);
    // The argument is a JSON string that holds JSON text, not an object. The page has to parse it
    // before handing it on, so the result is compared with a real object.
    mine->methodWithJsonPara(Json("{\"result\":1,\"k\":\"v\"}"));
    ASSERT_EQ(out.results.size(), 1u);
    EXPECT_EQ(out.results[0], (Json{{"result", 1}, {"k", "v"}}));
    // The sum is still the 1 from the message above, so unreadable text reaches neither callback.
    mine->methodWithJsonPara(Json("no json"));
    EXPECT_EQ(out.results.size() + out.errors.size(), 1u) << "ignored";

    // Unlike sign-out, this choice reports an error and keeps the page up; the error carries the
    // page itself so that the host can act on it.
    ASSERT_TRUE(driver.tap("其他登录方式"));
    advance(1);
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].code, -7003);
    EXPECT_EQ(out.errors[0].domain, "requestError");
    EXPECT_EQ(out.errors[0].msg, "其他登录方式");
    EXPECT_EQ(out.errors[0].page.get(), mine.get()) << "the page beside the user info";
    ASSERT_TRUE(page()) << "left open for the host to decide";

    // Away from the start page -7002 does nothing.
    ASSERT_TRUE(mine->webView_shouldStartLoadWithRequest(
        *mine->webView(),
        platform::URLRequest::requestWithURL(demo().site("accountWeb")->address() +
                                             "/sdk/wap/slow.do"),
        platform::WebViewNavigationType::Other));
    // The navigation question was put straight to the delegate. The page must count as away from
    // its start by now, or the unchanged count after -7002 would prove nothing.
    EXPECT_FALSE(mine->isStartPage());
    mine->methodWithJsonPara(Json("{\"result\":-7002}"));
    EXPECT_EQ(out.errors.size(), 1u);

    // The swipe adds a second error to the same Outcome, after the -7003 from the tap, so one
    // visit can answer more than once.
    ASSERT_TRUE(driver.swipeBack().ok);
    advance(1);
    ASSERT_EQ(out.errors.size(), 2u);
    EXPECT_EQ(out.errors[1].code, -5001);
    EXPECT_EQ(out.errors[1].msg, "用户关闭了我的页面");
    EXPECT_TRUE(mine->gestureReurned());
    EXPECT_FALSE(page());
    // mine still owns the dismissed page, so its handler can be called directly with a new
    // recognizer. The count stays at 2 because the gesture has already been reported.
    mine->handleGesture(*platform::make<platform::ScreenEdgePanGestureRecognizer>());
    EXPECT_EQ(out.errors.size(), 2u) << "the second swipe does nothing more";
}

TEST_F(TovraMyPageTest, ThePagesNavigationRule) {
    Outcome out;
    open(out, token);
    auto mine = page();
    ASSERT_TRUE(mine);
    const auto bundle = platform::ProgramTree::path("/resources/HTMLResource.bundle");
    // The module's own web host and files inside the bundle are allowed, another host and other
    // files are not. The last address begins with the bundle's path and climbs out through "..",
    // so comparing unresolved text by prefix would wrongly let it pass.
    const struct {
        std::string address;
        bool allowed;
    } rows[] = {
        {demo().site("accountWeb")->address() + "/sdk/wap/other.do", true},
        {"https://elsewhere.example.com/page.html", false},
        {platform::WebAddress::fileURL(bundle + "/login.html"), true},
        // Any other file of the sandbox is no page of the module's.
        {"file:///etc/passwd", false},
        {platform::WebAddress::fileURL(bundle + "/../../settings/demo.json"), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(mine->webView_shouldStartLoadWithRequest(
                      *mine->webView(), platform::URLRequest::requestWithURL(row.address),
                      platform::WebViewNavigationType::Other),
                  row.allowed)
            << row.address;
    }
}

TEST_F(TovraMyPageTest, TokenChecksCookieAnswersAndTheTimeFix) {
    Outcome out;
    // An empty token fails before any request goes out, hence the count of 0 for the exchange
    // path.
    open(out, "");
    ASSERT_EQ(out.errors.size(), 1u);
    EXPECT_EQ(out.errors[0].code, -899422);
    EXPECT_EQ(accountSite().callCount("/api/account/unifyLessLoginSafe.do"), 0u);

    // Each case has its own Outcome, so every count starts at zero.
    Outcome refused;
    open(refused, "no-such-token");
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_EQ(refused.errors[0].code, -20001) << "a refusal with its \"msg\"";
    EXPECT_FALSE(page());

    // The cookie request alone presents no page, so settle() is enough, and the success callback
    // gets an answer that contains "data".
    Outcome cookie;
    Tovra::getMyPageCookie(
        token, [&cookie](const Json& result) { cookie.results.push_back(result); },
        [&cookie](const TovraError& error) { cookie.errors.push_back(error); });
    settle();
    ASSERT_EQ(cookie.results.size(), 1u);
    EXPECT_TRUE(cookie.results[0].contains("data"));

    // A -9999 with the service's time renews the clock through the my page.
    const auto serviceNow = std::stoll(TovraTimeStamp::getDeviceTimeStamp());
    // Puts the module's clock 3600 * 1000 = 3,600,000 ms ahead, so that the exchange is answered
    // with -9999.
    TovraUtil::setTimeStamp(serviceNow + 3600 * 1000);
    Outcome stale;
    open(stale, token);
    ASSERT_EQ(stale.errors.size(), 1u);
    EXPECT_EQ(stale.errors[0].code, -9999);
    // The 5000 ms tolerance is tiny beside the one-hour shift, so this passes only if the clock
    // was really set back. The opening still ends in its error.
    EXPECT_NEAR(std::stoll(TovraUtil::getTimeStamp()), serviceNow, 5000);
}

TEST_F(TovraMyPageTest, CookieAnswersAreReadStrictlySoATextWithoutDigitsIsNoSuccess) {
    constexpr const char* kCookiePath = "/api/account/unifyLessLoginSafe.do";
    // withAnswer says the error's userInfo must equal the whole answer. "abc" read leniently as a
    // number would be 0, the success value, so it must give -98760 instead. A result of 7 keeps
    // its code when a "msg" comes with it; without one the code is -899406 and userInfo is not
    // compared.
    const struct {
        const char* answer;
        std::int64_t code;
        bool withAnswer;
    } rows[] = {
        {R"({"result":"abc"})", -98760, true},   {R"({"result":"abc","msg":"无"})", -98760, true},
        {R"({"msg":"没有结果"})", -98760, true}, {R"({"result":7,"msg":"已停用"})", 7, true},
        {R"({"result":7})", -899406, false},
    };
    for (const auto& row : rows) {
        // Both entry points must read an answer alike: 5 rows in 2 ways make 10 runs, of which the
        // 5 openings account for the log count at the end.
        for (const bool alone : {false, true}) {
            // The answer is set again for every run, so none depends on what an earlier run left
            // behind.
            command(std::string("account answer ") + kCookiePath + " " + row.answer);
            Outcome out;
            if (alone) {
                Tovra::getMyPageCookie(
                    token, [&out](const Json& result) { out.results.push_back(result); },
                    [&out](const TovraError& error) { out.errors.push_back(error); });
                settle();
            } else {
                open(out, token);
            }
            const std::string what = std::string(row.answer) + (alone ? " alone" : " opening");
            EXPECT_TRUE(out.results.empty()) << what;
            ASSERT_EQ(out.errors.size(), 1u) << what;
            EXPECT_EQ(out.errors[0].code, row.code) << what;
            if (row.withAnswer) EXPECT_EQ(out.errors[0].userInfo, Json::parse(row.answer)) << what;
            EXPECT_FALSE(page()) << what << ": no page";
        }
    }
    // Each opening sent its response log; the cookie request alone sends none.
    EXPECT_EQ(accountSite().callCount("/api/clientSuit/uploadResponseLog.do"), std::size(rows));
}

TEST_F(TovraMyPageTest, ACookieListThatDoesNotOpenShowsThePageSignedOut) {
    std::vector<TovraError> errors;
    // Hands the answer over directly, skipping the token exchange. The result "0" is a success,
    // but the data is not hex, so no session can come from it and the page opens signed out
    // without reporting an error.
    TovraRequestManager::sendAccountOpenMyPage(
        Json{{"result", "0"}, {"data", "not-hex"}}, hostPage(), 0,
        [&errors](const Json&, const std::string&, const Json&,
                  const std::optional<TovraError>& error, const std::string&) {
            if (error) errors.push_back(*error);
        });
    advance(2);
    ASSERT_TRUE(page());
    EXPECT_NE(shown().find("未登录"), std::string::npos) << shown();
    EXPECT_TRUE(errors.empty());
    ASSERT_TRUE(driver.tap("关闭"));
    advance(1);
    // Closing from the signed-out page gives the same -5001 as the back-swipe, and it is the first
    // error of the visit.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, -5001);
}

}  // namespace
