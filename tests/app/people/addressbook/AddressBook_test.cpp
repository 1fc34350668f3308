// The company-grouped address book on the demo: companies as sections by their initials, the
// name filter as written, the empty class and a failed first request.
#include <gtest/gtest.h>

#include "AddressBookFixture.h"
#include "app/people/addressbook/AddressBookViewController.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"

namespace people::test {
namespace {

using nlohmann::json;
using Book = AddressBookViewController;

// "index company: names" per group.
std::vector<std::string> shape(const Book::Groups& groups) {
    std::vector<std::string> out;
    for (const auto& group : groups) {
        std::string line = group->index() + " " + group->companyName() + ":";
        for (const auto& user : group->array()) {
            line += " " + platform::Json::text(user->name()).value_or("");
        }
        out.push_back(line);
    }
    return out;
}

TEST(AddressBookGroupsTest, CompaniesGroupByTheirExactNameAndSortByTheirInitial) {
    Book::Users users;
    const std::pair<const char*, json> members[] = {
        {"甲", "中国银行"}, {"乙", "ABC"},   {"丙", "招商银行"}, {"丁", "阿里巴巴"}, {"戊", "abc"},
        {"己", "中国银行"}, {"庚", nullptr}, {"辛", "3M中国"},   {"壬", ""},
    };
    for (const auto& [name, company] : members) {
        users.push_back(makeModel<KibUser>(json{{"name", name}, {"companyName", company}}));
    }
    EXPECT_EQ(shape(Book::groupsOf(users)),
              (std::vector<std::string>{"# : 庚 壬", "3 3M中国: 辛", "A ABC: 乙", "A 阿里巴巴: 丁",
                                        "A abc: 戊", "Z 中国银行: 甲 己", "Z 招商银行: 丙"}));
    const auto groups = Book::groupsOf(users);
    EXPECT_EQ(shape(Book::groupsOf(Book::named(groups, "甲"))),
              (std::vector<std::string>{"Z 中国银行: 甲"}));
}

class AddressBookTest : public AddressBookFixture {
  protected:
    Book* open(const std::string& classId) {
        auto page = platform::make<Book>();
        page->setCourse(course(classId, 4));
        return push(page);
    }
};

TEST_F(AddressBookTest, TheClassComesInOneRequestGroupedByCompanyAndFilteredByName) {
    auto* page = open("c1005");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navigationItem().title(), "通讯录");
    const auto calls = sent("kib.user.listbyuseridandtrainid");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (json{kUser, "c1005", "", {{"page_size", 9999}, {"current_page", 1}}}));
    EXPECT_FALSE(page->tableView()->isHidden());
    EXPECT_EQ(page->tableView()->mj_header(), nullptr);
    ASSERT_NE(page->tableView()->mj_footer(), nullptr);
    EXPECT_EQ(page->tableView()->mj_footer()->state(), platform::RefreshState::NoMoreData);
    const auto groups = shape(page->currentArray());
    EXPECT_EQ(groups.front(), "# : Émile");
    EXPECT_EQ(groups.back(), "Z 招商银行: Zhang Shan 王五");

    ASSERT_TRUE(done(driver.tapView(page->searchBar()->searchField())));
    ASSERT_TRUE(done(driver.type("张")));
    EXPECT_EQ(shape(page->currentArray()), (std::vector<std::string>{"Z 中国银行: 张三"}));
    EXPECT_EQ(page->allArray().size(), groups.size());
    ASSERT_TRUE(done(driver.deleteBackward()));
    ASSERT_TRUE(done(driver.type("lily")));
    EXPECT_TRUE(page->currentArray().empty());
    ASSERT_TRUE(done(driver.tap("取消")));
    EXPECT_EQ(shape(page->currentArray()), groups);

    ASSERT_TRUE(done(driver.selectRow("Émile")));
    auto* detail = dynamic_cast<WyxAlumniDetailViewController*>(nav->topViewController());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->user()->name(), "Émile");
}

TEST_F(AddressBookTest, AnEmptyClassSaysSoAndAFailedFirstRequestLeavesTheSearchBarAlone) {
    gateway().answers().set(kMembers, demo::ServiceAnswer::withPayload(
                                          {{"items", json::array()},
                                           {"page", {{"total_size", 0}, {"page_size", 9999}}}}));
    auto* page = open("c1005");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shows("暂无通讯录")) << screen();
    EXPECT_EQ(page->tableView()->mj_footer(), nullptr);
    ASSERT_TRUE(done(driver.back()));

    gateway().answers().set(kMembers, demo::ServiceAnswer::failure(20001, "通讯录暂不可用"));
    page = open("c1005");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->tableView()->isHidden());
    EXPECT_NE(page->tableView()->mj_header(), nullptr);
    EXPECT_EQ(overlays().back(), "error 通讯录暂不可用");
}

}  // namespace
}  // namespace people::test
