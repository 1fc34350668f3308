// The member detail on the demo: the rows a viewer's role shows, the role and validity changes
// with their question, a refusal putting back only what that change sent, the phone and mail
// rows with the device's two answers.
#include <gtest/gtest.h>

#include "AddressBookFixture.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MessageComposeViewController.h"
#include "platform/ui/TableView.h"

namespace people::test {
namespace {

using nlohmann::json;
using Detail = WyxAlumniDetailViewController;

TEST(WyxAlumniDetailRulesTest, TheViewersRoleDecidesTheSections) {
    const std::pair<long long, std::size_t> cases[] = {{1, 5}, {2, 5}, {6, 5}, {3, 4},
                                                       {4, 4}, {5, 4}, {0, 0}, {7, 0}};
    for (const auto& [role, sections] : cases) {
        EXPECT_EQ(Detail::rowTitlesForRole(role).size(), sections) << role;
    }
    EXPECT_EQ(Detail::rowTitlesForRole(2).back(), (std::vector<std::string>{"角色", "有效性"}));
}

TEST(WyxAlumniDetailRulesTest,
     OnlyAnAdministratorOtherThanALecturerBecomingTraineeOrSponsorIsAsked) {
    struct Case {
        long long current, chosen;
        bool asks;
    };
    const Case cases[] = {{1, 4, true},  {1, 5, true},  {2, 4, true},  {6, 5, true}, {3, 4, false},
                          {4, 5, false}, {1, 2, false}, {4, 1, false}, {0, 4, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Detail::asksBeforeChanging(c.current, c.chosen), c.asks)
            << c.current << " to " << c.chosen;
    }
    EXPECT_EQ(Detail::roleTitle(5), "主办方");
    EXPECT_EQ(Detail::roleTitle(9), "");
}

TEST(WyxAlumniDetailRulesTest, ANumberIsOneEscapedComponentOfTheAddress) {
    EXPECT_EQ(Detail::phoneAddress("telprompt://", "13900002001"), "telprompt://13900002001");
    const std::string hostile = Detail::phoneAddress("tel://", "138 0000/../x?y=1&z#w");
    EXPECT_EQ(hostile.find_first_of(" /?&#", 6), std::string::npos) << hostile;
}

class WyxAlumniDetailTest : public AddressBookFixture {
  protected:
    // A member of the head teacher's class as its list gives them.
    Detail* open(const std::string& userId, long long viewerRole = 1) {
        const json page = {{"page_size", 10000}, {"current_page", 1}, {"total_size", nullptr}};
        const auto members = KibHTTPEngine::sharedEngine();
        std::shared_ptr<KibUser> found;
        members->getUserListWithClassId(
            std::string("c1005"), makeModel<KibPage>(page),
            [&](const std::shared_ptr<KibUserList>& list) {
                for (const auto& user : *list->users()) {
                    if (user->userId() == userId) found = user;
                }
            },
            nullptr);
        settle();
        if (!found) return nullptr;
        klass = course("c1005", viewerRole);
        auto detail = platform::make<Detail>();
        detail->setCourse(klass);
        detail->setUser(found);
        return push(detail);
    }
    ::testing::AssertionResult chooseRole(const std::string& title) {
        auto result = done(driver.selectRow("角色"));
        if (!result) return result;
        return done(driver.answerAlert(title));
    }
    json lastUpdate() { return sent(kUpdate).empty() ? json() : sent(kUpdate).back(); }
    std::shared_ptr<KibClass> klass;
};

TEST_F(WyxAlumniDetailTest, AHeadTeacherMakesThemselfSponsorAfterTheQuestion) {
    auto* page = open(kUser);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navigationItem().title(), "详细资料");
    EXPECT_EQ(page->tableView()->numberOfSections(), 5);
    ASSERT_TRUE(chooseRole("主办方"));
    EXPECT_TRUE(sent(kUpdate).empty());
    ASSERT_TRUE(done(driver.answerAlert("确定")));
    EXPECT_EQ(lastUpdate(),
              (json{kUser, {{"id", "c1005-10001"}, {"role", "05"}, {"checkStatus", "0"}}}));
    EXPECT_EQ(klass->userRoleCode(), 5);
    EXPECT_EQ(page->user()->roleName(), "主办方");
    EXPECT_EQ(overlays().back(), "success 修改成功");
    // The page keeps the sections it was built with.
    EXPECT_EQ(page->tableView()->numberOfSections(), 5);
}

TEST_F(WyxAlumniDetailTest,
       ALecturerBecomesTraineeWithoutQuestionAndAnotherMembersRoleStaysTheClasss) {
    auto* page = open("20004");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(chooseRole("学员"));
    EXPECT_EQ(lastUpdate()[1]["role"], "04");
    EXPECT_EQ(klass->userRoleCode(), 1);
    ASSERT_TRUE(chooseRole("取消"));
    EXPECT_EQ(sent(kUpdate).size(), 1u);
}

TEST_F(WyxAlumniDetailTest, ARefusedValidityChangePutsTheSwitchBack) {
    auto* page = open("20005");  // the member whose changes the demo refuses
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(done(driver.toggle("有效性")));
    EXPECT_EQ(lastUpdate()[1], (json{{"id", "c1005-20005"}, {"role", "04"}, {"checkStatus", "1"}}));
    EXPECT_EQ(overlays().back(), "error 修改失败");
    EXPECT_EQ(page->user()->checkStatus(), "0");
    EXPECT_NE(platform::ScreenText(driver, platform::ScreenDetail::Handles)
                  .text()
                  .find("[switch on] 有效性"),
              std::string::npos);
}

TEST_F(WyxAlumniDetailTest, ARefusedRoleChangeIsPutBackSoTheNextChangeSendsTheOldRole) {
    auto* page = open("20002");
    ASSERT_NE(page, nullptr);
    gateway().answers().set(kUpdate, demo::ServiceAnswer::withPayload(false));
    ASSERT_TRUE(chooseRole("助教"));
    EXPECT_EQ(lastUpdate()[1]["role"], "02");
    EXPECT_EQ(page->user()->roleId(), "4");
    EXPECT_EQ(page->user()->roleName(), "学员");
    gateway().answers().remove(kUpdate);
    ASSERT_TRUE(done(driver.toggle("有效性")));
    EXPECT_EQ(lastUpdate()[1], (json{{"id", "c1005-20002"}, {"role", "04"}, {"checkStatus", "1"}}));
    EXPECT_EQ(overlays().back(), "success 修改成功");
    // A failed request is a refusal too.
    gateway().answers().set(kUpdate, demo::ServiceAnswer::httpStatus(500));
    ASSERT_TRUE(done(driver.toggle("有效性")));
    EXPECT_EQ(page->user()->checkStatus(), "1");
}

TEST_F(WyxAlumniDetailTest, PhoneRowsCallTheirNumberAndTheMailRowNeedsOnlyAMailAccount) {
    auto* page = open("20001", 4);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tableView()->numberOfSections(), 4);
    ASSERT_TRUE(done(driver.selectRow("手机")));
    ASSERT_TRUE(done(driver.selectRow("办公电话")));
    const auto& opened = platform::Application::sharedApplication().openedURLs();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"telprompt://13900002001", "telprompt://010-62001001"}));

    platform::MailComposeViewController::setCanSendMail(false);
    ASSERT_TRUE(done(driver.selectRow("邮箱")));
    EXPECT_EQ(overlays().back(), "info 无邮件帐户,请设置邮件帐户来发送电子邮件");
    // Mail depends on mail alone: a device that cannot text still writes the mail.
    platform::MailComposeViewController::setCanSendMail(true);
    platform::MessageComposeViewController::setCanSendText(false);
    ASSERT_TRUE(done(driver.selectRow("邮箱")));
    EXPECT_TRUE(shows("收件人：zhangsan@example.cn")) << screen();
    ASSERT_TRUE(done(driver.tap("取消")));
    EXPECT_FALSE(shows("收件人："));
    EXPECT_TRUE(shows("详细资料"));
    platform::MessageComposeViewController::setCanSendText(true);

    // A member without numbers: the phone rows open nothing.
    auto none = platform::make<Detail>();
    none->setCourse(klass);
    none->setUser(member({{"userId", "29999"}, {"name", "无号码"}, {"mobile", ""}}));
    ASSERT_NE(push(none), nullptr);
    ASSERT_TRUE(done(driver.selectRow("手机")));
    ASSERT_TRUE(done(driver.selectRow("办公电话")));
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace people::test
