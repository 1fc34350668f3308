/*
 * Checks the user, device, message and password calls of KibHTTPEngine. The table covers what is
 * sent and what the completion receives; the tests after it cover replies without a payload,
 * refusals, log lines, missing user data and the passport lookup. They share the engine, the
 * answers set on the gateway and the values in UserDefault, so a test sets its answers and user
 * values before it calls. The callbacks write into locals, which is why settle() comes before the
 * checks.
 */
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/KibUserGroup.h"
#include "app/gateway/model/KibUserList.h"
#include "app/message/model/KibMessageHistory.h"
#include "app/support/WrapperTable.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using UserWrappersGot = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;
using UserPtr = std::shared_ptr<KibUser>;

// Must show the same two figures as allMembers(); total_size is null because that page gives none.
const json kUserWrappersPageSent = {
    {"page_size", 10000}, {"current_page", 1}, {"total_size", nullptr}};
std::shared_ptr<KibPage> allMembers() {
    return makeModel<KibPage>(json{{"page_size", 10000}, {"current_page", 1}});
}
// A completion called with a null user is recorded as "<no user>", which keeps it apart from a
// user and from a completion that was not called.
json nameOf(const UserPtr& user) {
    return user ? user->name() : json("<no user>");
}
json userWrappersPayloadOf(const KibHTTPEngine::Payload& payload) {
    return payload.value_or("<none>");
}
json userWrappersText(const std::string& t) {
    return t;
}

const json kLiMing = {{"userId", "10002"}, {"name", "李明"}};
const json kZhangHua = {{"userId", "10003"}, {"name", "张华"}};

class UserWrappersTest : public WrapperTableTest {
  protected:
    // The base is set up first and the channel id put on top of it. The regist and deregist rows
    // expect "ch-8899" in their payload without passing it, as the wrappers read it from
    // UserDefault.
    void SetUp() override {
        WrapperTableTest::SetUp();
        UserDefault::sharedUser()->setChannelId(std::string("ch-8899"));
    }
};

TEST_F(UserWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    // Built before the table because the updateUser row needs the same object twice: for the
    // expected payload and for the call.
    const auto user = makeModel<KibUser>(kLiMing);
    const std::vector<WrapperRow> rows = {
        {"updateMessageReadedWithMessageId",
         "9",
         "upns.timeline.ackbydevicetype",
         {kUser, "m7001", 2},
         {{"acked", 1}},
         {{"acked", 1}},
         "Update message readed failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // The caller gives the message id; the user in front and the 2 behind come from the
             // wrapper.
             return e.updateMessageReadedWithMessageId(
                 "m7001", reading<json>(got, [](auto& v) { return v; }), error);
         }},
        {"getMessageHistoryWithCompletionBlock",
         "9",
         "upns.timeline.find",
         {{{"a", 60001}, {"u", kUser}, {"l", 10}, {"r", true}, {"k", false}}},
         {{"u", kUser}, {"l", 10}, {"t", 1765760000000}, {"k", false}, {"m", json::array()}},
         1765760000000,
         "Get message history failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // All figures of the request are the wrapper's own, and they travel as one object
             // inside the payload array. A null history would be recorded as null and fail the
             // row.
             return e.getMessageHistoryWithCompletionBlock(
                 reading<std::shared_ptr<KibMessageHistory>>(
                     got, [](auto& h) { return h ? json(h->time()) : json(); }),
                 error);
         }},
        {"getUserListWithClassId",
         "60001",
         "kib.user.listbyuseridandtrainid",
         {kUser, "c1001", "", kUserWrappersPageSent},
         {{"items", {kLiMing, kZhangHua}}},
         2,
         "Get user list failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // The empty string in third place is not an argument; the wrapper adds it between
             // class and page.
             return e.getUserListWithClassId(
                 "c1001", allMembers(),
                 reading<std::shared_ptr<KibUserList>>(
                     got, [](auto& l) { return l && l->users() ? l->users()->size() : 0u; }),
                 error);
         }},
        {"getGroupAddressBookWithClassId",
         "60001",
         "kib.usergroup.usergrouplist",
         {"c1001", kUser},
         {{{"groupId", "g1"}, {"groupName", "第一组"}},
          {{"groupId", "g2"}, {"groupName", "第二组"}}},
         {"第一组", "第二组"},
         "Get group addressbook list failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // Here the class comes before the user. The names must keep the order of the reply,
             // since json arrays compare by position.
             return e.getGroupAddressBookWithClassId(
                 "c1001",
                 reading<std::vector<std::shared_ptr<KibUserGroup>>>(
                     got,
                     [](auto& groups) {
                         json names = json::array();
                         for (const auto& g : groups) names.push_back(g->groupName());
                         return names;
                     }),
                 error);
         }},
        {"validateUser",
         "60001",
         "kib.user.validation",
         {"10002", "c1001"},
         true,
         true,
         "validate user failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // The reply is a bare boolean, which must arrive as true and not be turned into a
             // text.
             return e.validateUser("10002", "c1001",
                                   reading<Engine::Payload>(got, userWrappersPayloadOf), error);
         }},
        {"getUserDetailWithUserId (object)",
         "60001",
         "kib.v2.user.get",
         {{"10002"}, ""},
         kLiMing,
         "李明",
         "Get user detail failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // The user id is wrapped in an array of its own, [["10002"], ""], and the missing
             // class becomes an empty string.
             return e.getUserDetailWithUserId("10002", std::nullopt, reading<UserPtr>(got, nameOf),
                                              error);
         }},
        {"getUserDetailWithUserId (array of two)",
         "60001",
         "kib.v2.user.get",
         {{"10003"}, "c1001"},
         {kZhangHua, kLiMing},
         "张华",
         "Get user detail failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // The same call must cope with an array as reply and still give one user. The
             // expected one is first in the array and also the one asked for.
             return e.getUserDetailWithUserId("10003", "c1001", reading<UserPtr>(got, nameOf),
                                              error);
         }},
        {"getUserDetailWithUserId (empty array)",
         "60001",
         "kib.v2.user.get",
         {{""}, ""},
         json::array(),
         "<no user>",
         "Get user detail failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // An empty array still leads to the completion, with a null user, and not to the
             // error callback.
             return e.getUserDetailWithUserId(std::nullopt, std::nullopt,
                                              reading<UserPtr>(got, nameOf), error);
         }},
        {"getMineUserDetailWithUserId",
         "60001",
         "kib.user.getuserinfobyid",
         {kUser},
         {{{"userId", kUser}, {"name", "陈晓"}}},
         "陈晓",
         "Get mine user detail failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // The class id is accepted but not sent: the payload holds the user id alone. The one
             // user is taken out of the array in the reply.
             return e.getMineUserDetailWithUserId(kUser, "c1001", reading<UserPtr>(got, nameOf),
                                                  error);
         }},
        {"getMineUserDetailWithUserId (text reply)",
         "60001",
         "kib.user.getuserinfobyid",
         {""},
         "nobody",
         "<no user>",
         "Get mine user detail failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // A reply that is plain text can't be read as a user, so the completion gets null.
             return e.getMineUserDetailWithUserId(std::nullopt, std::nullopt,
                                                  reading<UserPtr>(got, nameOf), error);
         }},
        {"updateUserInfo",
         "60001",
         "kib.v2.user.update",
         {{{"mobile", "13800001111"}, {"userId", kUser}}},
         nullptr,
         "success",
         "Update user failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // The dictionary goes out as the single element of the payload array, with its keys
             // unchanged.
             return e.updateUserInfo(json{{"mobile", "13800001111"}, {"userId", kUser}},
                                     reading<std::string>(got, userWrappersText), error);
         }},
        {"updateUserInfo (nothing given)",
         "60001",
         "kib.v2.user.update",
         {nullptr},
         json::object(),
         "success",
         "Update user failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // Nothing given is sent as [null], so the payload still has its one element.
             return e.updateUserInfo(std::nullopt, reading<std::string>(got, userWrappersText),
                                     error);
         }},
        {"updateUser", "60001", "kib.v2.user.update", json::array({user->dictionary()}), nullptr,
         "success", "Update user failed with error:%@",
         [user](Engine& e, UserWrappersGot got, Error error) {
             // The lambda copies the shared pointer, which keeps the user alive as long as the
             // row. The expected payload spells out json::array because braces around a single
             // json value may be taken as a copy of it instead of an array with one element.
             return e.updateUser(user, reading<std::string>(got, userWrappersText), error);
         }},
        {"updateUser (no user)",
         "60001",
         "kib.v2.user.update",
         {nullptr},
         nullptr,
         "success",
         "Update user failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             return e.updateUser(nullptr, reading<std::string>(got, userWrappersText), error);
         }},
        {"registDeviceWithCompletionBlock",
         "9",
         "upns.device.regist",
         {kUser, "ch-8899", 2},
         json::object(),
         "success",
         "Regist device failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             // Registering sends a 2 after the channel id; deregistering below sends just user and
             // channel.
             return e.registDeviceWithCompletionBlock(reading<std::string>(got, userWrappersText),
                                                      error);
         }},
        {"DeregistDeviceWithCompletionBlock",
         "9",
         "upns.device.deregist",
         {kUser, "ch-8899"},
         nullptr,
         "success",
         "Deregist device failed with error:%@",
         [](Engine& e, UserWrappersGot got, Error error) {
             return e.DeregistDeviceWithCompletionBlock(reading<std::string>(got, userWrappersText),
                                                        error);
         }},
        {"editPassword",
         "60001",
         "kib.v2.user.resetpassword",
         {kUser, "Xin@2026"},
         "ok",
         "ok",
         nullptr,
         [](Engine& e, UserWrappersGot got, Error error) {
             // The reply's payload is passed on as it is, unlike updateUserInfo, whose completion
             // gets "success" for a null reply.
             return e.editPassword("Xin@2026", reading<Engine::Payload>(got, userWrappersPayloadOf),
                                   error);
         }},
    };
    runTable(rows);
}

TEST_F(UserWrappersTest, AcknowledgementWithoutPayloadCallsNothingAndStillLogsSuccess) {
    // This answer has a header with a code but no payload, so there is nothing to hand to the
    // completion.
    gateway().answers().set("upns.timeline.ackbydevicetype",
                            demo::ServiceAnswer::raw(R"({"header":{"message_code":10000}})"));
    int completions = 0;
    KibHTTPEngine::sharedEngine()->updateMessageReadedWithMessageId(
        "m7001", [&](const json&) { ++completions; }, nullptr);
    // The count has to be read after the reply was handled, or 0 would mean nothing.
    settle();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(logHolds("Update message readed success"));

    // Without callbacks the answered and the refused acknowledgement only log.
    KibHTTPEngine::sharedEngine()->updateMessageReadedWithMessageId(std::nullopt, nullptr, nullptr);
    gateway().answers().set("upns.timeline.ackbydevicetype",
                            demo::ServiceAnswer::failure(kRefusalCode, kRefusal));
    // With a null error callback the refusal must be handled without a call through it, leaving
    // the log as the one trace.
    KibHTTPEngine::sharedEngine()->updateMessageReadedWithMessageId(std::nullopt, nullptr, nullptr);
    settle();
    // The refusal text stands where the row's error text has %@.
    EXPECT_TRUE(logHolds(std::string("Update message readed failed with error:") + kRefusal));
}

// The timeline's log line names how many messages came and which, never what they say.
TEST_F(UserWrappersTest, TheTimelineReplyIsLoggedAsCountsAndIdsWithoutItsTexts) {
    gateway().answers().set(
        "upns.timeline.find",
        demo::ServiceAnswer::withPayload(
            {{"u", kUser},
             {"t", 1765760000000},
             {"m",
              {{{"i", "m7001"}, {"c", "a private word for li ming"}, {"s", "secret subject"}},
               {{"i", "m7002"}, {"c", "another private word"}}}}}));
    // Both callbacks are null, so the log line can't depend on someone taking the history.
    KibHTTPEngine::sharedEngine()->getMessageHistoryWithCompletionBlock(nullptr, nullptr);
    settle();
    EXPECT_TRUE(logHolds("timeline.find response: 2 messages [m7001,m7002]"));
    // Three separate fragments are looked up because no one of them covers the others: the first
    // message has two texts and the second has one.
    EXPECT_FALSE(logHolds("a private word"));
    EXPECT_FALSE(logHolds("another private word"));
    EXPECT_FALSE(logHolds("secret subject"));
}

TEST_F(UserWrappersTest, WithNoUserNorChannelTheTextsAreEmptyAndTheHistoryFiguresStayNumbers) {
    // Both values are cleared here, after SetUp() has stored the channel id; otherwise "ch-8899"
    // would be sent.
    UserDefault::sharedUser()->setUserId(std::nullopt);
    UserDefault::sharedUser()->setChannelId(std::nullopt);
    gateway().answers().set("upns.timeline.find", demo::ServiceAnswer::withPayload(json::object()));
    auto engine = KibHTTPEngine::sharedEngine();
    engine->getMessageHistoryWithCompletionBlock(nullptr, nullptr);
    engine->DeregistDeviceWithCompletionBlock(nullptr, nullptr);
    settle();
    // The missing user becomes an empty string while 60001 and 10 stay numbers and the flags stay
    // booleans. A json number does not equal a text, so "10" would fail here.
    EXPECT_EQ(lastSent("upns.timeline.find"),
              json({{{"a", 60001}, {"u", ""}, {"l", 10}, {"r", true}, {"k", false}}}));
    EXPECT_EQ(lastSent("upns.device.deregist"), json({"", ""}));
    // An empty object as payload has no messages to count, yet the response is still logged.
    EXPECT_TRUE(logHolds("timeline.find response"));
}

}  // namespace
}  // namespace gateway::test

namespace gateway::test {
namespace {

TEST_F(UserWrappersTest, PassportLookupGivesTheObjectOrTheOneFailureMessage) {
    struct Case {
        const char* passport;
        json user;  // null: the error callback gets the failure message
    } cases[] = {
        {"pp-chenxiao-7f3a",
         {{"loginName", "chenxiao"}, {"originalPwd", "demo1234"}, {"realName", "陈晓"}}},
        {"unknown", nullptr},           // the site answers an array
        {"../../etc/passwd", nullptr},  // stays one segment of the lookup path
    };
    // got and error are new for each case, so a result left from an earlier passport can't satisfy
    // a later check.
    for (const auto& c : cases) {
        std::optional<json> got;
        std::optional<OrvRequestError> error;
        KibHTTPEngine::sharedEngine()->getUserDetailWithPassport(
            c.passport, [&](const json& user) { got = user; },
            [&](const OrvRequestError& why) { error = why; });
        settle();
        if (c.user.is_null()) {
            // Has to be an ASSERT, because the next line reads the value inside error.
            ASSERT_TRUE(error.has_value()) << c.passport;
            EXPECT_EQ(error->message(), KibHTTPEngine::kPassportFailureMessage);
            EXPECT_FALSE(got.has_value());
        } else {
            EXPECT_EQ(got, c.user) << c.passport;
        }
    }
    // From here on the demo no longer answers. The caller must see the same message as for an
    // unknown passport, so one text stands for both kinds of failure.
    demo().stop();
    std::optional<OrvRequestError> error;
    // The completion is null in this call and given in the next; the error callback is set in
    // both.
    KibHTTPEngine::sharedEngine()->getUserDetailWithPassport(
        "pp-liming-19c2", nullptr, [&](const OrvRequestError& why) { error = why; });
    KibHTTPEngine::sharedEngine()->getUserDetailWithPassport(
        "pp-liming-19c2", [](const json&) {}, [&](const OrvRequestError& why) { error = why; });
    settle();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->message(), KibHTTPEngine::kPassportFailureMessage);
}

}  // namespace
}  // namespace gateway::test
