/*
 * Turns JSON literals into message, row, history and notification records and checks what their
 * getters give back. Most cases go through makeModel; the row cases pass the result on to
 * KibMessageData::initWithMessageCustom, and one comes back through
 * KibMessageCustom::initWithMessageData to compare both ends. The expected values state the
 * conversion rules: which key fills which field, how loosely flags and numbers are read, and when
 * a field is null rather than empty. Where log output matters, a LogCapture is declared before the
 * conversion, so that its lines can be checked afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/KibMessageData.h"
#include "app/message/model/KibMessageHistory.h"
#include "app/message/model/KibNotification.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

// Wraps an extension in a complete wire message, so that a test varies only what lies under x.
// Other tests depend on the fixed values: id m-1, the text under c, and k 0, which reads as false.
json message(const json& extension) {
    return {{"i", "m-1"},          {"e", 1474345678000LL},
            {"g", "server-group"}, {"t", "青年干部班"},
            {"c", "请于周一报到"}, {"k", 0},
            {"x", extension},      {"o", 1}};
}

TEST(KibMessageCustomTest, BuildsFromTheShortKeyedWireForm) {
    LogCapture log;
    auto custom = makeModel<KibMessageCustom>(message(json::parse(
        R"({"msgType":"1","trainId":"c-1","trainName":"青年干部班","userId":"u-9",
            "userName":"王老师","userRoleCode":"01","userRoleName":"班主任","topicId":"t-5",
            "pureText":"公告正文","topicCreateDate":1474345600000})")));
    EXPECT_EQ(custom->messageId(), "m-1");
    EXPECT_EQ(custom->time(), 1474345678000LL);
    EXPECT_EQ(custom->content(), "请于周一报到");
    EXPECT_EQ(custom->isReaded(), false);
    ASSERT_TRUE(custom->extend());
    // The extension names these pureText and topicCreateDate on the wire, but they are read back
    // as topicContent and topicTime.
    EXPECT_EQ(custom->extend()->topicContent(), "公告正文");
    EXPECT_EQ(custom->extend()->topicTime(), 1474345600000LL);
    // An empty log shows that each key of the message and its extension was accepted; a key the
    // model does not know would be expected to leave a line.
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibMessageCustomTest, ReadFlagIsTheTruthValueOfTheWireValue) {
    struct Case {
        json value;
        // An empty optional means the value has no truth value at all. Null, an array and an
        // object leave the flag unset, which differs from false, while the texts "1" and "true"
        // and the fraction 2.5 count as true.
        std::optional<bool> read;
    } cases[] = {
        {1, true},    {0, false},    {"1", true},         {"true", true},       {"0", false},
        {true, true}, {nullptr, {}}, {json::array(), {}}, {json::object(), {}}, {2.5, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(makeModel<KibMessageCustom>(json{{"k", c.value}})->isReaded(), c.read) << c.value;
    }
}

TEST(KibMessageExtendTest, TitleFillsBothTitlesAndPureTextTheTopicText) {
    auto extend = makeModel<KibMessageExtend>(
        json::parse(R"({"title":"文章标题","pureText":"正文","msgType":"8"})"));
    EXPECT_EQ(extend->title(), "文章标题");
    // No topicTitle is in the input, so this value can only come from title.
    EXPECT_EQ(extend->topicTitle(), "文章标题");
    EXPECT_EQ(extend->topicContent(), "正文");
}

TEST(KibMessageExtendTest, OtherInfoHoldsTheSetDisplayFieldsOnly) {
    auto extend = makeModel<KibMessageExtend>(json::parse(
        R"({"msgType":"2","trainId":"c-1","topicId":"t-1","isGreat":1,"userId":"u-1",
            "trainingType":"0","trainName":"班","topicTitle":"题","userName":"张三",
            "articlePostDate":1474345600000,"subscribeType":"1","subscribeIcon":"r-3"})"));
    // Six of the twelve keys come back. The ids, msgType, isGreat and trainingType are set on the
    // record but are not display fields, so they stay out.
    EXPECT_EQ(extend->otherInfo(), json::parse(R"({"trainName":"班","topicTitle":"题",
        "userName":"张三","articlePostDate":1474345600000,"subscribeType":"1",
        "subscribeIcon":"r-3"})"));
    // The icon depends on the type: clearing subscribeType also drops subscribeIcon from the
    // result, although the icon itself was not touched.
    extend->setSubscribeType(nullptr);
    EXPECT_FALSE(extend->otherInfo().contains("subscribeIcon"));
    EXPECT_TRUE(KibMessageExtend().otherInfo().empty());
}

struct GroupCase {
    const char* kind;
    // Held as JSON so that nullptr can stand for a row without a group.
    json group;
};

TEST(KibMessageDataTest, GroupFollowsTheKind) {
    const json extension = json::parse(R"({"trainId":"c-1","topicId":"t-1","userId":"u-1",
        "subscribeId":"s-1","trainName":"原班名"})");
    // The kind chooses which id becomes the group: the class id for 1, 4, 5 and 7, the topic id
    // for 2 and 6, the user id for 3 and the subscription id for 8. With all four ids present,
    // kind "6" must give t-1 and not c-1. An unlisted or empty kind gives null.
    const GroupCase cases[] = {{"1", "c-1"},   {"2", "t-1"}, {"3", "u-1"}, {"4", "c-1"},
                               {"5", "c-1"},   {"6", "t-1"}, {"7", "c-1"}, {"8", "s-1"},
                               {"9", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        auto withKind = extension;
        withKind["msgType"] = c.kind;
        auto row =
            KibMessageData::initWithMessageCustom(*makeModel<KibMessageCustom>(message(withKind)));
        EXPECT_EQ(row->groupId(), c.group) << c.kind;
        EXPECT_EQ(row->msgType(), c.kind);
        EXPECT_EQ(row->messageId(), "m-1");
        EXPECT_EQ(row->isReaded(), false);
    }
    auto numericKind = extension;
    // The kind is matched as text, so the number 1 does not count as "1" and the row gets no
    // group, even though trainId is there.
    numericKind["msgType"] = 1;
    EXPECT_TRUE(
        KibMessageData::initWithMessageCustom(*makeModel<KibMessageCustom>(message(numericKind)))
            ->groupId()
            .is_null());
}

TEST(KibMessageDataTest, PickUpNoticeKeepsItsTextAsTheClassName) {
    auto notice = makeModel<KibMessageCustom>(
        message(json::parse(R"({"msgType":"7","trainId":"c-1","pickStatus":"2",
                                "pickNotice":"已安排车辆","trainName":"原班名"})")));
    auto row = KibMessageData::initWithMessageCustom(*notice);
    // For kind 7 the message text replaces the class name in the row: the extension says "原班名",
    // but the content under c wins. The notice itself stays available under its own key.
    EXPECT_EQ(row->others()["trainName"], "请于周一报到");
    EXPECT_EQ(row->others()["pickNotice"], "已安排车辆");
    // Null content becomes an empty string here; it neither stays null nor lets the extension's
    // own class name back in.
    notice->setContent(nullptr);
    EXPECT_EQ(KibMessageData::initWithMessageCustom(*notice)->others()["trainName"], "");
}

TEST(KibMessageDataTest, SubscriptionIconNeedsTheSubscriptionType) {
    auto article = makeModel<KibMessageCustom>(message(json::parse(
        R"({"msgType":"8","subscribeId":"s-1","subscribeIcon":"r-9","title":"周报"})")));
    auto row = KibMessageData::initWithMessageCustom(*article);
    // The extension has an icon but no subscribeType, so the icon is left out of the row, while
    // the title beside it is kept.
    EXPECT_FALSE(row->others().contains("subscribeIcon"));
    EXPECT_EQ(row->others()["title"], "周报");
    EXPECT_EQ(row->groupId(), "s-1");
}

TEST(KibMessageDataTest, AMessageWithoutExtensionHasNoGroup) {
    auto bare = makeModel<KibMessageCustom>(json::parse(R"({"i":"m-2","c":"x"})"));
    auto row = KibMessageData::initWithMessageCustom(*bare);
    EXPECT_EQ(row->messageId(), "m-2");
    EXPECT_TRUE(row->groupId().is_null());
    // Without x there is nothing to collect, so others is null and not an empty object. The read
    // flag is null too, because the input has no k; an absent flag must not look like unread.
    EXPECT_TRUE(row->others().is_null());
    EXPECT_TRUE(row->isReaded().is_null());
}

TEST(KibMessageCustomTest, ARowRebuildsTheMessageAndItsExtension) {
    auto original = makeModel<KibMessageCustom>(message(json::parse(
        R"({"msgType":"1","trainId":"c-1","trainingType":"1","isGreat":0,"topicId":"t-1",
            "userId":"u-1","trainName":"班","trainIcon":"r-1","topicTitle":"公告","title":"文",
            "topicContent":"正文","topicTime":1474345600000,"userName":"王老师",
            "userRoleCode":"01","userRoleName":"班主任"})")));
    auto row = KibMessageData::initWithMessageCustom(*original);
    // The row is the only input to the rebuild, so any value checked below must have survived
    // being stored in it.
    auto rebuilt = KibMessageCustom::initWithMessageData(*row);
    EXPECT_EQ(rebuilt->messageId(), "m-1");
    EXPECT_EQ(rebuilt->groupId(), "c-1");
    EXPECT_EQ(rebuilt->isReaded(), false);
    const auto& extend = *rebuilt->extend();
    EXPECT_EQ(extend.msgType(), "1");
    EXPECT_EQ(extend.trainingType(), "1");
    // Both titles are given with different texts, which shows that title does not overwrite
    // topicTitle on either leg of the trip.
    EXPECT_EQ(extend.topicTitle(), "公告");
    EXPECT_EQ(extend.title(), "文");
    EXPECT_EQ(extend.topicTime(), 1474345600000LL);
    EXPECT_EQ(extend.userRoleCode(), "01");
    EXPECT_EQ(extend.userRoleName(), "班主任");
    // Comparing the whole display set covers fields without a check of their own, such as
    // trainIcon and userName.
    EXPECT_EQ(extend.otherInfo(), original->extend()->otherInfo());
}

TEST(KibMessageCustomTest, HostileRowsGiveEmptyFields) {
    KibMessageData row;
    // A row's columns accept any JSON, so the rebuild has to cope with text where an object is
    // expected.
    row.setOthers("not a dictionary");
    row.setIsReaded("abc");
    auto rebuilt = KibMessageCustom::initWithMessageData(row);
    // An extension is still created from unusable data; its fields are null, so callers can read
    // them without testing the pointer first.
    ASSERT_TRUE(rebuilt->extend());
    EXPECT_TRUE(rebuilt->extend()->trainName().is_null());
    // Text that is no recognised truth value reads as false, unlike null, which leaves the flag
    // unset when a message is built from the wire form.
    EXPECT_EQ(rebuilt->isReaded(), false);
    row.setOthers(json::parse(R"({"title":["x"],"topicTitle":null})"));
    rebuilt = KibMessageCustom::initWithMessageData(row);
    // A value of an unexpected type is passed through unchanged and not turned into text or
    // dropped.
    EXPECT_EQ(rebuilt->extend()->title(), json::array({"x"}));
    EXPECT_TRUE(rebuilt->extend()->topicTitle().is_null());
}

TEST(KibMessageCustomTest, PushUserInfoUsesItsOwnKeys) {
    LogCapture log;
    // The push form reuses letters with other meanings: the id is under _id, the time under ct,
    // and e holds the extension, whereas in the wire form e is the time and x the extension. The
    // aps block must cause no log line.
    auto pushed = KibMessageCustom::initWithPushNotificationUserInfo(json::parse(
        R"({"c":"新话题","ct":1474345678000,"g":"c-1","t":"班","_id":"m-7",
            "e":{"msgType":"4","topicId":"t-7"},"aps":{"alert":"x"}})"));
    EXPECT_EQ(pushed->messageId(), "m-7");
    EXPECT_EQ(pushed->time(), 1474345678000LL);
    EXPECT_EQ(pushed->extend()->msgType(), "4");
    EXPECT_TRUE(log.lines().empty());
    // An array gives a record with null fields and one log line, not an exception or a null
    // pointer.
    auto odd = KibMessageCustom::initWithPushNotificationUserInfo(json::array({1}));
    EXPECT_TRUE(odd->messageId().is_null());
    EXPECT_THAT(log.texts(), ElementsAre("object init failed, not dictionary"));
}

TEST(KibMessageHistoryTest, PollReplyGivesTheMessagesInOrder) {
    LogCapture log;
    json messages = json::array();
    for (int i = 0; i < 10; ++i) {
        messages.push_back({{"i", "m-" + std::to_string(i)}, {"x", {{"msgType", "3"}}}});
    }
    // The time arrives as text and must come out as a number. The inner messages carry only i and
    // x, so the list is also built from partial records.
    auto history = makeModel<KibMessageHistory>(json{{"u", "u-1"},
                                                     {"l", 10},
                                                     {"t", "1474345678000"},
                                                     {"k", true},
                                                     {"r", true},
                                                     {"a", 60001},
                                                     {"m", messages}});
    EXPECT_EQ(history->limit(), 10);
    EXPECT_EQ(history->time(), 1474345678000LL);
    EXPECT_TRUE(history->ack());
    ASSERT_EQ(history->messages()->size(), 10u);
    EXPECT_EQ((*history->messages())[9]->messageId(), "m-9");
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibMessageHistoryTest, WithoutMessagesOrMadeByHand) {
    // A null list and an empty list are different results. A missing m, or a value that is no
    // object, leaves the pointer null; an explicit null m, or a history constructed directly,
    // gives an empty list. Code that reads messages() must check the pointer before using it.
    EXPECT_FALSE(makeModel<KibMessageHistory>(json::parse(R"({"u":"u-1"})"))->messages());
    EXPECT_TRUE(makeModel<KibMessageHistory>(json::parse(R"({"m":null})"))->messages()->empty());
    EXPECT_FALSE(makeModel<KibMessageHistory>(json::parse("7"))->messages());
    KibMessageHistory byHand;
    ASSERT_TRUE(byHand.messages());
    EXPECT_TRUE(byHand.messages()->empty());
}

TEST(KibNotificationTest, IdIsTheNotifyIdAndKindsAreNumbers) {
    LogCapture log;
    // The numeric fields take several forms: the text "2" gives 2, 1.0 gives 1, and both null and
    // "abc" fall back to 0. So 0 cannot be told apart from a missing or unreadable value. None of
    // these conversions may log.
    auto notification = makeModel<KibNotification>(json::parse(
        R"({"id":"n-1","created_time":"1474345678000","context":"内容","type":"2",
            "target_type":1.0,"target_id":"t-1","target_app":60001,"from_type":null,
            "from_id":"u-1","from_app":"abc","domain":"velmar","fromIcon":"r-1",
            "fromName":"系统","isReaded":"1"})"));
    EXPECT_EQ(notification->notify_id(), "n-1");
    EXPECT_EQ(notification->created_time(), 1474345678000LL);
    EXPECT_EQ(notification->type(), 2);
    EXPECT_EQ(notification->target_type(), 1);
    EXPECT_EQ(notification->target_app(), 60001);
    EXPECT_EQ(notification->from_type(), 0);
    EXPECT_EQ(notification->from_app(), 0);
    EXPECT_EQ(notification->isReaded(), 1);
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
