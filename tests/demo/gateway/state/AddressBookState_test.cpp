// A class's address book in the demo: its members with their places in the class, its groups,
// and the role and validity changes an administrator sends, kept for the run.
#include "demo/gateway/state/AddressBookState.h"

#include "demo/DemoFixture.h"

namespace demo::test {
namespace {

using nlohmann::json;

class AddressBookStateTest : public DemoFixture {
  protected:
    void SetUp() override {
        startDemo();
        key = fetchSessionKey("10001");
    }
    json reply(const std::string& service, const json& body) {
        return parsed(call(key, service, body.dump()));
    }
    json payloadOf(const std::string& service, const json& body) {
        auto answer = reply(service, body);
        EXPECT_EQ(answer["header"]["message_code"], 10000) << service << answer.dump();
        return answer["body"].value("payload", json());
    }
    json members(const std::string& classId) {
        const json page = {{"page_size", 10000}, {"current_page", 1}, {"total_size", nullptr}};
        return payloadOf("kib.user.listbyuseridandtrainid", {"10001", classId, "", page});
    }
    static json byName(const json& items, const std::string& name) {
        for (const auto& item : items) {
            if (item.value("name", "") == name) return item;
        }
        return nullptr;
    }
    bool update(const std::string& trainUserId, const std::string& role, const std::string& check) {
        return payloadOf(
                   "kib.user.updatetrainuserinfo",
                   {"10001", {{"id", trainUserId}, {"role", role}, {"checkStatus", check}}}) ==
               json(true);
    }
    std::string key;
};

TEST_F(AddressBookStateTest, TheHeadTeachersClassListsItsMembersWithTheirPlacesAndGroups) {
    const auto list = members("c1005");
    const auto& items = list["items"];
    EXPECT_EQ(list["page"]["total_size"], items.size());
    const auto me = byName(items, "陈晓");
    EXPECT_EQ(me["roleId"], "1");
    EXPECT_EQ(me["roleName"], "班主任");
    EXPECT_EQ(me["trainUserId"], "c1005-10001");
    const auto zhang = byName(items, "张三");
    EXPECT_EQ(zhang["province"], "北京");
    EXPECT_EQ(zhang["companyName"], "中国银行");
    EXPECT_EQ(zhang["checkStatus"], "0");
    EXPECT_EQ(byName(items, "Émile")["checkStatus"], "1");
    // The same person in the trainee class has the trainee's role.
    EXPECT_EQ(byName(members("c1001")["items"], "陈晓")["roleId"], "4");

    const auto groups = payloadOf("kib.usergroup.usergrouplist", {"c1005", "10001"});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]["groupName"], "第一小组");
    EXPECT_EQ(groups[0]["userInfoVos"][1]["name"], "张三");
    EXPECT_EQ(payloadOf("kib.usergroup.usergrouplist", {"c1001", "10001"}), json::array());
}

TEST_F(AddressBookStateTest, ChangesAreKeptForTheRunAndOneMemberIsAlwaysRefused) {
    EXPECT_TRUE(update("c1005-20001", "05", "1"));
    const auto zhang = byName(members("c1005")["items"], "张三");
    EXPECT_EQ(zhang["roleId"], "5");
    EXPECT_EQ(zhang["roleName"], "主办方");
    EXPECT_EQ(zhang["checkStatus"], "1");
    // LILY's changes are refused, and so is a role the server does not know.
    EXPECT_FALSE(update("c1005-20005", "04", "1"));
    EXPECT_EQ(byName(members("c1005")["items"], "LILY")["checkStatus"], "0");
    EXPECT_FALSE(update("c1005-20002", "07", "0"));
    // An enrolment the demo does not know is left to the data file.
    EXPECT_TRUE(update("t-unknown", "04", "0"));
}

TEST_F(AddressBookStateTest, ARestrictedClassIsRefusedAndAClassWithoutRosterGetsTheFile) {
    const json page = {{"page_size", 10000}, {"current_page", 1}, {"total_size", nullptr}};
    const auto refused = reply("kib.user.listbyuseridandtrainid", {"10001", "c1002", "", page});
    EXPECT_EQ(refused["header"]["message_code"], 96211);
    EXPECT_EQ(members("c9999")["items"].size(), 4u);
}

}  // namespace
}  // namespace demo::test
