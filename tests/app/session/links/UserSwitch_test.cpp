#include <string>
#include <vector>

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
    advance();
    // The delegate's logout ran: the profile is cleared and the device deregistered.
    EXPECT_FALSE(UserDefault::sharedUser()->hasLogined());
    EXPECT_EQ(gateway().recorder().callsOf("upns.device.deregist").size(), 1u);
    expectAutoLoginFor("lina");
    expectNoSecretLogged();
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
    markAlerts();
    open(kLinaPassport);
    EXPECT_TRUE(alerts().empty());
    expectAutoLoginFor("lina");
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
