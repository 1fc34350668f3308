// The older alumni list and detail on the demo: sections by name initials, the initials search
// following what is typed and deleted, the header of the given record over the rows of the
// received one, and the call, text and mail addresses with the number or address escaped.
#include <gtest/gtest.h>

#include "../addressbook/AddressBookFixture.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/people/alumni/KibAlumniDetailViewController.h"
#include "app/people/alumni/KibAlumniViewController.h"
#include "app/people/alumni/KibPersonDetailCell.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

namespace people::test {
namespace {

using nlohmann::json;

// Drives the alumni list and detail pages the way a person would and compares what they hold and
// show with the demo's data. The helpers of the test class build a page, give it its course or
// user, and push it, which gives null when the page does not stay open. An answer set on the
// gateway holds until it is removed, so it is set before the page that asks for it opens. Name
// lists become plain strings, a missing name as an empty one, so content and order are compared in
// one step.
std::vector<std::string> namesOf(const std::vector<std::shared_ptr<KibUser>>& users) {
    std::vector<std::string> names;
    for (const auto& user : users) names.push_back(platform::Json::text(user->name()).value_or(""));
    return names;
}

class KibAlumniTest : public AddressBookFixture {
  protected:
    KibAlumniViewController* open(const std::string& classId) {
        auto page = platform::make<KibAlumniViewController>();
        page->setCourse(course(classId, 4));
        return push(page);
    }
    // The given record fills only the header; the page asks for the full one by its userId.
    KibAlumniDetailViewController* openMember(const json& given) {
        auto page = platform::make<KibAlumniDetailViewController>();
        page->setUser(member(given));
        return push(page);
    }
};

TEST_F(KibAlumniTest, MembersComeInSectionsAndTheSearchFollowsTheTypedInitials) {
    auto* page = open("c1001");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sectionArray(),
              (std::vector<std::string>{"C", "L", "Z"}));  // 陈晓; 李明 Li Lei 李雷; the Z's
    // Index 2 is the Z section, as sections stand in the order of sectionArray.
    EXPECT_EQ(namesOf(page->sortedUserArray()[2]),
              (std::vector<std::string>{"张华", "张三", "Zsolt", "Zhang Shan"}));
    // The tap gives the field the focus, so the keys typed next reach the search bar.
    ASSERT_TRUE(done(driver.tapView(page->searchBar()->searchField())));
    ASSERT_TRUE(done(driver.type("zs")));
    EXPECT_TRUE(page->isSearching());
    // 张三 matches by the initials of its two characters and Zsolt by its first two letters. Zhang
    // Shan stays out: the initials of its two words do not count as zs.
    EXPECT_EQ(namesOf(page->searchUserArray()), (std::vector<std::string>{"张三", "Zsolt"}));
    ASSERT_TRUE(done(driver.type("olty")));  // longer than any name's initials
    EXPECT_TRUE(page->searchUserArray().empty());
    // Deleting four of the six letters of "zsolty" leaves "zs". Both names come back, so a
    // deletion has to search the whole list again; narrowing the last result, which was empty,
    // would find nothing.
    ASSERT_TRUE(done(driver.deleteBackward(4)));
    EXPECT_EQ(namesOf(page->searchUserArray()), (std::vector<std::string>{"张三", "Zsolt"}));
    ASSERT_TRUE(done(driver.deleteBackward(2)));
    EXPECT_FALSE(page->isSearching());
    // Deleting in an empty bar is refused.
    EXPECT_FALSE(page->searchBar_shouldChangeTextInRange(*page->searchBar(), {0, 0}, ""));

    ASSERT_TRUE(done(driver.type("zs")));
    // Zsolt is the second name found but the third of its section, so the right record opens only
    // if the tap is looked up in the search result.
    ASSERT_TRUE(done(driver.selectRow("Zsolt")));
    auto* detail = dynamic_cast<WyxAlumniDetailViewController*>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->user()->name(), "Zsolt");
}

TEST_F(KibAlumniTest, AnEmptyClassSaysSoAndARestrictedOneCloses) {
    // Set before the page opens, because the members are asked for on opening.
    gateway().answers().set(kMembers,
                            demo::ServiceAnswer::withPayload(
                                {{"page", {{"current_page", 1}}}, {"items", json::array()}}));
    auto* page = open("c1001");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shows("暂无同学")) << screen();
    // The override is taken away first, so the restricted class gets the demo's own answer.
    gateway().answers().remove(kMembers);
    ASSERT_TRUE(done(driver.back()));
    EXPECT_EQ(open("c1002"), nullptr);
    EXPECT_EQ(overlays().back(), "error 抱歉 ，本培训班通讯录仅限认证用户查阅！");
}

TEST_F(KibAlumniTest, TheHeaderKeepsTheGivenRecordAndTheRowsShowTheReceivedOne) {
    // The name differs from the one the service holds, which tells the two sources apart.
    auto* page = openMember({{"userId", "20001"},
                             {"name", "旧名字"},
                             {"roleName", "学员"},
                             {"iconUrl", "avatar/20001/a b.jpg"}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navigationItem().title(), "个人详情");
    EXPECT_EQ(sent("kib.v2.user.get").back()[0], json::array({"20001"}));
    EXPECT_EQ(page->nameLabel()->text(), "旧名字");
    EXPECT_EQ(page->roleLabel()->text(), "学员");
    ASSERT_EQ(page->infoArray().size(), 6u);
    EXPECT_EQ(page->infoArray()[0], (std::pair<std::string, std::string>{"公司", "中国银行"}));
    EXPECT_EQ(page->infoArray()[4].second, "13900002001");
    // Six rows of one line at 40 points and 1 point more make 241.
    EXPECT_DOUBLE_EQ(page->tableHeight(), 6 * 40 + 1);
    // The introduction sits right below the rows, and the page scrolls to its end.
    const auto intro = page->introductionView()->frame();
    EXPECT_DOUBLE_EQ(intro.minY(), page->detailView()->frame().maxY());
    EXPECT_DOUBLE_EQ(page->scrollView()->contentSize().height, intro.maxY());

    page->callMobilePhone();
    page->sendMessage();
    ASSERT_TRUE(done(driver.selectRow("电子邮件")));
    // The addresses are kept in the order they were opened: call, text, then the mail row.
    EXPECT_EQ(platform::Application::sharedApplication().openedURLs(),
              (std::vector<std::string>{"tel://13900002001", "sms://13900002001",
                                        "mailto://zhangsan@example.cn"}));
}

TEST_F(KibAlumniTest, RowsGrowWithTheirValuesAndAddressesEscapeWhatCouldBreakThem) {
    const std::string longValue(40, '8');
    EXPECT_EQ(KibPersonDetailCell::heightFor("公司", "短"), 40);
    // Both rows hold the same forty digits, so only the title can make the mobile row taller.
    EXPECT_GT(KibPersonDetailCell::heightFor(KibPersonDetailCell::kMobileTitle, longValue),
              KibPersonDetailCell::heightFor("公司", longValue));
    // A bare ? would end the address and start mail fields such as cc, so ?, =, & and # are
    // escaped while @ and the dots stay.
    EXPECT_EQ(KibAlumniDetailViewController::mailAddress("a@b.cn?cc=x&bcc=y#z"),
              "mailto://a@b.cn%3Fcc%3Dx%26bcc%3Dy%23z");
}

TEST_F(KibAlumniTest, ALostNetworkShowsTheErrorViewAndItsReloadAsksAgain) {
    gateway().answers().set("kib.v2.user.get", demo::ServiceAnswer::httpStatus(500));
    auto* page = openMember({{"userId", "20001"}, {"name", "张三"}});
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->networkErrorView(), nullptr);
    EXPECT_FALSE(page->networkErrorView()->isHidden());
    EXPECT_TRUE(page->infoArray().empty());
    // Without this the reload would meet the same 500 again.
    gateway().answers().remove("kib.v2.user.get");
    page->loadDataAgain();
    // The reload is called directly and has no driver result of its own, so a ready-made one is
    // passed to wait for the answer.
    ASSERT_TRUE(done(platform::DriverResult::done("reload")));
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    EXPECT_EQ(page->infoArray().size(), 6u);
}

}  // namespace
}  // namespace people::test
