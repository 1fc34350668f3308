#include <string>
#include <vector>

#include "app/gateway/OrvUserDefault.h"
#include "app/session/links/LinksFixture.h"
#include "app/session/login/KibLoginSettings.h"

namespace links::test {
namespace {

constexpr const char* kQuestion = "是否退出当前账号并登录新账号？||取消,确定";
// The demo passport of lina, whose password the site sends enciphered under the passport key.
constexpr const char* kLinaPassport = "kelvokib://x://passport/pp-lina-5d21";
constexpr const char* kLinaPassword = "demo-pass-2";

// A hand-off or a passport sign-in from outside, while somebody is signed in, waits for the
// person to agree to leave the current account.
class UserSwitchTest : public LinksFixture {
  protected:
    void expectAutoLoginFor(const std::string& loginName) {
        auto* page = dynamic_cast<KibAutoLoginViewController*>(root());
        ASSERT_NE(page, nullptr) << nameOf(root());
        EXPECT_EQ(page->loginName(), loginName);
        EXPECT_EQ(page->autoLoginPassword(), kLinaPassword);
        EXPECT_EQ(page->loginUrl(), KibLoginSettings::loginUrl());
        EXPECT_EQ(page->loadingUrl(), KibLoginSettings::loadingUrl());
        EXPECT_EQ(page->delegate(), delegate);
    }
    // Lets the hand-off's sign-on run through the demo's pages to its end.
    void signOnRuns() {
        for (int turn = 0; turn < 5; ++turn) advance();
    }
    // The user counts as registered, so that a sign-on ends in the main shell.
    static void registered(const std::string& userId) {
        platform::UserDefaults::standard().setBool(true, "partyRegister" + userId);
    }
    void expectSignedInShellOf(const std::string& userId, const std::string& userName,
                               const std::string& what) {
        EXPECT_EQ(nameOf(root()), "shell") << what;
        auto user = UserDefault::sharedUser();
        EXPECT_TRUE(user->hasLogined()) << what;
        EXPECT_EQ(user->userId(), userId) << what;
        EXPECT_EQ(user->userName(), userName) << what;
        EXPECT_EQ(OrvUserDefault::sharedUserDefault()->userId(), userId) << what;
        EXPECT_TRUE(OrvUserDefault::sharedUserDefault()->sessionKey()) << what;
    }
    void expectNoSecretLogged() {
        for (const auto& line : log().texts()) {
            EXPECT_EQ(line.find(kLinaPassword), std::string::npos) << line;
        }
    }
};

TEST_F(UserSwitchTest, AHandOffWhileSignedInAsksFirstAndOnlyConfirmGoesOn) {
    struct Case {
        std::string url;
        std::string partner;
    } cases[] = {
        {handOff("P1001"), "P1001|hunan"},
        {"kelvokib://passport/P2002userName=li", "P2002|oa"},
    };
    for (const auto& c : cases) {
        relaunch();
        shell();
        markAlerts();
        EXPECT_TRUE(open(c.url));
        EXPECT_EQ(alerts(), std::vector<std::string>{kQuestion}) << c.url;
        EXPECT_EQ(partner(), "-|-") << c.url;
        EXPECT_EQ(nameOf(root()), "shell");

        ASSERT_TRUE(driver.answerAlert("取消").ok);
        advance();
        EXPECT_EQ(partner(), "-|-") << c.url;
        EXPECT_EQ(nameOf(root()), "shell");
        EXPECT_TRUE(UserDefault::sharedUser()->hasLogined());

        EXPECT_TRUE(open(c.url));
        ASSERT_TRUE(driver.answerAlert("确定").ok);
        advance();
        // The current session ended as a logout ends it; the partner's user steers the login.
        EXPECT_FALSE(UserDefault::sharedUser()->hasLogined()) << c.url;
        EXPECT_EQ(gateway().recorder().callsOf("upns.device.deregist").size(), 1u) << c.url;
        EXPECT_EQ(partner(), c.partner) << c.url;
        auto* login = dynamic_cast<OrvLoginViewController*>(root());
        ASSERT_NE(login, nullptr) << nameOf(root());
        EXPECT_FALSE(login->isLogout()) << c.url;
    }
}

TEST_F(UserSwitchTest, ANewerHandOffReplacesTheOpenQuestion) {
    shell();
    markAlerts();
    open(handOff("P1001"));
    open(handOff("P1002"));
    EXPECT_EQ(alerts(), (std::vector<std::string>{kQuestion, kQuestion}));
    EXPECT_EQ(app().shownAlerts().size(), 1u);
    ASSERT_TRUE(driver.answerAlert("确定").ok);
    advance();
    EXPECT_EQ(partner(), "P1002|hunan");
    EXPECT_EQ(driver.topAlert(), nullptr);
}

TEST_F(UserSwitchTest, APassportOfAnotherUserSignsOutAfterConfirmAndLogsInWithTheGivenPassword) {
    shell();
    markAlerts();
    EXPECT_FALSE(open(kLinaPassport));
    EXPECT_EQ(alerts(), std::vector<std::string>{kQuestion});
    EXPECT_EQ(nameOf(root()), "shell");

    ASSERT_TRUE(driver.answerAlert("确定").ok);
    // The delegate's logout ran: the profile is cleared, and the auto-login page is up.
    EXPECT_FALSE(UserDefault::sharedUser()->hasLogined());
    expectAutoLoginFor("lina");
    advance();
    EXPECT_EQ(gateway().recorder().callsOf("upns.device.deregist").size(), 1u);
    expectNoSecretLogged();
}

// Through the demo's sign-on service: the auto-login page fills the login form the service
// really serves, and lina arrives in her own signed-in shell.
TEST_F(UserSwitchTest, APassportHandOffEndsInTheHandedOverUsersShell) {
    registered("10002");
    shell();
    open(kLinaPassport);
    ASSERT_TRUE(driver.answerAlert("确定").ok);
    signOnRuns();
    expectSignedInShellOf("10002", "lina", kLinaPassport);
    EXPECT_EQ(gateway().recorder().callsOf("upns.device.deregist").size(), 1u);
    expectNoSecretLogged();
}

// A partner system's user-id hand-off signs its user on through the binding address, also to
// the end.
TEST_F(UserSwitchTest, APartnerHandOffEndsInThePartnersUsersShell) {
    struct Case {
        std::string url;
        std::string userId, userName;
    } cases[] = {
        {handOff("hn-zhangwei-0417"), "10001", "zhangwei"},
        {"kelvokib://passport/oa-lina-5520userName=lina", "10002", "lina"},
    };
    for (const auto& c : cases) {
        relaunch();
        registered(c.userId);
        shell();
        EXPECT_TRUE(open(c.url));
        ASSERT_TRUE(driver.answerAlert("确定").ok) << c.url;
        signOnRuns();
        expectSignedInShellOf(c.userId, c.userName, c.url);
    }
}

TEST_F(UserSwitchTest, APassportCancelledKeepsTheSession) {
    shell();
    open(kLinaPassport);
    ASSERT_TRUE(driver.answerAlert("取消").ok);
    advance();
    EXPECT_TRUE(UserDefault::sharedUser()->hasLogined());
    EXPECT_EQ(nameOf(root()), "shell");
    EXPECT_TRUE(gateway().recorder().callsOf("upns.device.deregist").empty());
}

TEST_F(UserSwitchTest, APassportOfTheSignedInUserChangesNothing) {
    shell();
    signedIn("lina");
    markAlerts();
    open(kLinaPassport);
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(nameOf(root()), "shell");
    EXPECT_TRUE(UserDefault::sharedUser()->hasLogined());
}

TEST_F(UserSwitchTest, APassportWithNobodySignedInGoesStraightToTheAutoLogin) {
    registered("10002");
    markAlerts();
    EXPECT_FALSE(app().handleOpenURL(kLinaPassport, "com.example.partner"));
    // Only the passport's look-up has to answer for the page to come up.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [this] { return dynamic_cast<KibAutoLoginViewController*>(root()) != nullptr; }));
    expectAutoLoginFor("lina");
    signOnRuns();
    EXPECT_TRUE(alerts().empty());
    expectSignedInShellOf("10002", "lina", kLinaPassport);
    expectNoSecretLogged();
}

TEST_F(UserSwitchTest, APassportPasswordThatDoesNotDecipherSignsNobodyIn) {
    // The demo's older passports carry a password that is no cipher text under the key.
    open("kelvokib://x://passport/pp-chenxiao-7f3a");
    EXPECT_EQ(overlays(), std::vector<std::string>{"获取用户信息失败，请手动填写登录信息"});
    EXPECT_EQ(nameOf(root()), "login");
}

}  // namespace
}  // namespace links::test
