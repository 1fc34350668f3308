/*
 * Follows the topic, review and message models through their conversions: from a server reply to a
 * model, from a model to the dictionary that is posted, into archived text and back, and between
 * pushed messages and topics. makeModel starts most of these paths, and dictionary(),
 * archivedText() and the initWith functions carry the values on. The Kib and Zone classes accept
 * much the same input but differ in the keys they know, the classes they build for nested items
 * and the message fields they take. Where log lines matter, the LogCapture is created before the
 * model, because the lines are written while it is being built.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopicList.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

// A "kib.v2.topic.particulars" reply.
json topicReply() {
    // The value types are mixed on purpose of comparison: voteCount is a number and reviewCount
    // the text "3", and each must come out as it went in. The two attachments carry different
    // keys, so fields left out of one can be told from fields of the other.
    return json::parse(R"({
        "topicId":"t-100","topicType":"02","hasAttachment":1,"createdTime":1474345678000,
        "content":"周末的拓展训练照片","voteCount":12,"voted":0,"reviewCount":"3","isPost":false,
        "delete":0,
        "creator":{"userId":"u-7","name":"李明","roleId":4,"roleName":"学员"},
        "attachments":[
          {"attachmentType":"image","resourceId":"r-1","desc":"640_480","fileName":"a.jpg",
           "clickCount":"5"},
          {"attachmentType":"audio","attachmentUrl":"http://res.example/v/2","desc":"3000",
           "resourceId":"r-2","fileSize":"5120"}],
        "collectCount":2,"collected":1,"isGreat":"1","categoryId":"k-1","topicCategory":"活动",
        "topicIcon":"r-9","topicTitle":"拓展训练","trainingId":"c-1","canDelete":0,
        "clickCount":30,"trainName":"青年干部班","trainingType":"1","forumId":"f-1",
        "forumName":"班级论坛","dateCreated":1474345678000,"pureText":"周末","replyContent":"好"})");
}

// Names only, in the object's own order, so callers compare them without regard to order.
std::vector<std::string> keysOf(const json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

TEST(ZoneTopicTest, BuildsTheTopicDetailReply) {
    LogCapture log;
    auto topic = makeModel<ZoneTopic>(topicReply());
    EXPECT_EQ(topic->content(), "周末的拓展训练照片");
    EXPECT_EQ(topic->reviewCount(), "3");
    ASSERT_TRUE(topic->creator());
    EXPECT_EQ(topic->creator()->name(), "李明");
    ASSERT_EQ(topic->attachments()->size(), 2u);
    EXPECT_EQ((*topic->attachments())[1]->attachmentUrl(), "http://res.example/v/2");
    EXPECT_EQ(topic->trainName(), "青年干部班");
    EXPECT_EQ(topic->forumName(), "班级论坛");
    EXPECT_FALSE(topic->isCheck());
    // No line means that ZoneTopic knows every key in the reply, also those it does not post back.
    EXPECT_TRUE(log.lines().empty());
}

TEST(KibTopicTest, UnknownCommunityKeysAreLoggedOnAClassTopic) {
    LogCapture log;
    auto topic = makeModel<KibTopic>(json::parse(R"({"topicId":"t","topicTitle":"x","delete":1})"));
    EXPECT_EQ(topic->topicId(), "t");
    // The match is exact, so "delete" passes silently while "topicTitle" is reported. A key is
    // logged and skipped, and the rest of the topic is still filled.
    EXPECT_THAT(log.lines(),
                ElementsAre(LogCapture::error("key(KibTopic.topicTitle) is not found")));
}

TEST(ZoneTopicTest, DictionaryIsTheTopicAsPosted) {
    auto sent = makeModel<ZoneTopic>(topicReply())->dictionary();
    // The reply has 29 keys and 21 are posted. The circle and forum names, trainingType, forumId,
    // delete, dateCreated, pureText and replyContent are read but not sent.
    EXPECT_THAT(keysOf(sent),
                UnorderedElementsAre("topicId", "topicType", "hasAttachment", "createdTime",
                                     "content", "voteCount", "voted", "reviewCount", "isPost",
                                     "creator", "attachments", "categoryId", "collectCount",
                                     "topicCategory", "collected", "isGreat", "topicIcon",
                                     "topicTitle", "trainingId", "canDelete", "clickCount"));
    EXPECT_EQ(sent["creator"]["userId"], "u-7");
    // The reply gave the creator four fields, yet fifteen go out: a user writes its unset fields
    // too.
    EXPECT_EQ(sent["creator"].size(), 15u);
    // An attachment does the opposite and leaves out what it does not have, here the address and
    // the file size. The clickCount it was given is not sent either.
    EXPECT_EQ(sent["attachments"][0], json::parse(R"({"attachmentType":"image",
        "resourceId":"r-1","desc":"640_480","fileName":"a.jpg"})"));
    EXPECT_EQ(sent["attachments"][1]["fileSize"], "5120");
    EXPECT_EQ(sent["isGreat"], "1");
}

TEST(KibTopicTest, TopicWithoutCreatorOrAttachmentsIsPostedWithAnEmptyArray) {
    auto topic = makeModel<KibTopic>(json::parse(R"({"content":"新话题","topicType":"01"})"));
    // The model itself has no attachments. The empty array appears only in the posted dictionary,
    // while a missing creator is left out altogether.
    EXPECT_FALSE(topic->attachments());
    auto sent = topic->dictionary();
    EXPECT_FALSE(sent.contains("creator"));
    EXPECT_EQ(sent["attachments"], json::array());
    EXPECT_TRUE(sent["topicId"].is_null());
    // Two fields were given and ten are posted, so unset ones go out as well, topicId as null.
    EXPECT_EQ(sent.size(), 10u);
}

TEST(KibTopicTest, NullCreatorAndAttachmentsGiveEmptyOnes) {
    LogCapture log;
    auto topic = makeModel<KibTopic>(json::parse(R"({"creator":null,"attachments":null})"));
    // A null key and a missing key differ: null gives an empty creator and an empty list, while
    // the "{}" topic below has neither. Code that tests for presence sees the first as present.
    ASSERT_TRUE(topic->creator());
    EXPECT_TRUE(topic->creator()->userId().is_null());
    ASSERT_TRUE(topic->attachments());
    EXPECT_TRUE(topic->attachments()->empty());
    // One line for the two nulls: a creator has to be a dictionary, whereas null attachments pass
    // as an empty list without a word.
    EXPECT_THAT(log.texts(), ElementsAre("object init failed, not dictionary"));
    auto missing = makeModel<KibTopic>(json::parse("{}"));
    EXPECT_FALSE(missing->creator());
    EXPECT_FALSE(missing->attachments());
}

TEST(KibTopicTest, ArchiveKeepsHasAttachmentUnderItsOldKey) {
    auto topic = makeModel<KibTopic>(json::parse(
        R"({"topicId":"t-1","hasAttachment":1,"creator":{"userId":"u-1","loginName":"x"},
            "attachments":[{"attachmentType":"image","resourceId":"r-1","fileSize":"9"}]})"));
    // Set to true before archiving, so that the false after restoring shows that the read mark is
    // not stored.
    topic->setIsReaded(true);
    auto text = topic->archivedText();
    auto fields = json::parse(text)["fields"];
    // The archive spells this key differently from the JSON reply. Aligning the two would lose the
    // value in text archived earlier.
    EXPECT_EQ(fields["hasAttachement"], 1);
    EXPECT_FALSE(fields.contains("hasAttachment"));
    EXPECT_FALSE(fields.contains("isReaded"));
    // Each nested object is stored with its class name next to its fields.
    EXPECT_EQ(fields["creator"]["class"], "KibUser");
    EXPECT_EQ(fields["attachments"][0]["class"], "KibAttachment");

    auto restored = unarchiveModel<KibTopic>(text);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->hasAttachment(), 1);
    EXPECT_FALSE(restored->isReaded());
    EXPECT_EQ(restored->creator()->userId(), "u-1");
    // The login name and the file size were in the source but are not archived, so they come back
    // null. Code must not count on them after a restore.
    EXPECT_TRUE(restored->creator()->loginName().is_null());
    ASSERT_EQ(restored->attachments()->size(), 1u);
    EXPECT_EQ((*restored->attachments())[0]->resourceId(), "r-1");
    EXPECT_TRUE((*restored->attachments())[0]->fileSize().is_null());
}

TEST(ZoneTopicTest, ArchiveKeepsOnlyTheTopicFields) {
    auto topic = makeModel<ZoneTopic>(topicReply());
    // The zone topic is archived with the plain topic's fields only. Its title, icon, circle and
    // category are gone afterwards and have to be loaded again.
    auto restored = unarchiveModel<ZoneTopic>(topic->archivedText());
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->className(), "ZoneTopic");
    EXPECT_EQ(restored->topicId(), "t-100");
    EXPECT_EQ(restored->content(), "周末的拓展训练照片");
    EXPECT_EQ(restored->voteCount(), 12);
    EXPECT_EQ(restored->reviewCount(), "3");
    EXPECT_EQ(restored->createdTime(), 1474345678000LL);
    EXPECT_EQ(restored->creator()->name(), "李明");
    EXPECT_EQ(restored->attachments()->size(), 2u);
    for (const auto& empty : {restored->topicTitle(), restored->topicIcon(), restored->trainingId(),
                              restored->categoryId(), restored->trainName()}) {
        EXPECT_TRUE(empty.is_null());
    }
    // The stored class name has to match the one asked for: text from a ZoneTopic gives nothing as
    // a KibTopic.
    EXPECT_FALSE(unarchiveModel<KibTopic>(topic->archivedText()));
}

TEST(ZoneTopicTest, CheckIsTrueForAnyPresentValue) {
    struct Case {
        const char* text;
        bool isCheck;
    } cases[] = {{R"({"check":0})", true},       {R"({"check":false})", true},
                 {R"({"check":"0"})", true},     {R"({"check":[]})", true},
                 {R"({"check":null})", false},   {R"({})", false},
                 {R"({"isCheck":"yes"})", true}, {R"({"check":"false"})", true}};
    for (const auto& c : cases) {
        EXPECT_EQ(makeModel<ZoneTopic>(json::parse(c.text))->isCheck(), c.isCheck) << c.text;
    }
}

TEST(ZoneTopicTest, TrainingNameIsTheCircleName) {
    auto topic = makeModel<ZoneTopic>(json::parse(R"({"trainingName":"党务班"})"));
    // The circle name is accepted under "trainingName" here and under "trainName" in the topic
    // reply.
    EXPECT_EQ(topic->trainName(), "党务班");
}

// The message has two texts and two times, an outer pair in "c" and "e" and an inner pair in "x".
// They differ, so a test can tell which pair a topic was built from.
json pushedMessage(const json& kind) {
    return {{"i", "m-1"},
            {"e", 1474345678000LL},
            {"c", "消息正文"},
            {"k", "1"},
            {"x",
             {{"msgType", kind},
              {"topicId", "t-5"},
              {"topicIcon", "r-5"},
              {"topicTitle", "精华话题"},
              {"topicContent", "话题正文"},
              {"topicTime", 1474345600000LL},
              {"userId", "u-9"},
              {"userName", "王老师"},
              {"userRoleCode", "01"},
              {"userRoleName", "班主任"}}}};
}

TEST(ZoneTopicTest, BuiltFromAPushedMessage) {
    struct Case {
        json kind;
        bool great;
    } cases[] = {{"4", true}, {"5", false}, {4, false}, {nullptr, false}, {"04", false}};
    // Only the text "4" marks a great topic. The number 4 and "04" do not, so the comparison is by
    // type and exact text.
    for (const auto& c : cases) {
        auto message = makeModel<KibMessageCustom>(pushedMessage(c.kind));
        auto topic = ZoneTopic::initWithMessageCustom(*message);
        EXPECT_EQ(topic->isGreat(), c.great) << c.kind;
        EXPECT_EQ(topic->topicId(), "t-5");
        // The zone topic takes the inner text but the outer time, 1474345678000, not the topicTime
        // that lies beside the text.
        EXPECT_EQ(topic->content(), "话题正文");
        EXPECT_EQ(topic->topicTitle(), "精华话题");
        EXPECT_EQ(topic->topicIcon(), "r-5");
        EXPECT_EQ(topic->createdTime(), 1474345678000LL);
        EXPECT_TRUE(topic->isReaded());
        // The sender's fields are in the message, yet no creator is made from them.
        EXPECT_FALSE(topic->creator());
        EXPECT_TRUE(topic->topicType().is_null());
    }
}

TEST(KibTopicTest, BuiltFromAPushedMessageWithItsCreator) {
    auto topic = KibTopic::initWithMessageCustom(*makeModel<KibMessageCustom>(pushedMessage("1")));
    EXPECT_EQ(topic->topicType(), "01");
    // The other way round from the zone topic: the outer text "消息正文" with the inner time
    // 1474345600000.
    EXPECT_EQ(topic->content(), "消息正文");
    EXPECT_EQ(topic->createdTime(), 1474345600000LL);
    ASSERT_TRUE(topic->creator());
    EXPECT_EQ(topic->creator()->userId(), "u-9");
    EXPECT_EQ(topic->creator()->name(), "王老师");
    // The role code of the message becomes the role id of the creator.
    EXPECT_EQ(topic->creator()->roleId(), "01");
    EXPECT_EQ(topic->creator()->roleName(), "班主任");
}

TEST(ZoneTopicTest, PushedMessagesWithMissingOrMistypedFieldsGiveEmptyFields) {
    LogCapture log;
    // The damage goes from missing parts, through an "x" of the wrong type and wrong types inside
    // it, to a message that is just the number 7. Each has to give a topic with empty fields and
    // must not throw.
    const char* texts[] = {R"({})",
                           R"({"x":null})",
                           R"({"x":"text"})",
                           R"({"x":[1,2]})",
                           R"({"k":{"a":1},"e":"later","x":{"msgType":["4"]}})",
                           R"(7)"};
    for (const char* text : texts) {
        auto message = makeModel<KibMessageCustom>(json::parse(text));
        auto zone = ZoneTopic::initWithMessageCustom(*message);
        EXPECT_TRUE(zone->topicId().is_null()) << text;
        EXPECT_EQ(zone->isGreat(), false) << text;
        // A well-formed message gives a topic already marked as read; one without usable fields
        // must not.
        EXPECT_FALSE(zone->isReaded()) << text;
        auto topic = KibTopic::initWithMessageCustom(*message);
        // The class topic makes its creator even with nothing to put in it, so callers find an
        // object with null fields here, where the zone topic has none.
        ASSERT_TRUE(topic->creator()) << text;
        EXPECT_TRUE(topic->creator()->userId().is_null()) << text;
    }
}

TEST(KibMessageCustomTest, CircleTopicBecomesAStoredMessage) {
    auto topic = makeModel<ZoneTopic>(topicReply());
    auto byTitle = KibMessageCustom::initWithTopic(*topic, "c-1", "0", "青年干部班", "r-icon");
    // The id is made up on the spot, a UUID in capitals with groups of 8, 4, 4, 4 and 12 digits.
    EXPECT_TRUE(std::regex_match(byTitle->messageId().get<std::string>(),
                                 std::regex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}")));
    EXPECT_EQ(byTitle->content(), "拓展训练");
    EXPECT_EQ(byTitle->title(), "青年干部班");
    EXPECT_EQ(byTitle->groupId(), "c-1");
    EXPECT_EQ(byTitle->isReaded(), true);
    EXPECT_EQ(byTitle->time(), 1474345678000LL);
    const auto& extend = *byTitle->extend();
    // A great topic, isGreat "1" in the reply, gives type "4" and shows its title as the message
    // text.
    EXPECT_EQ(extend.msgType(), "4");
    EXPECT_EQ(extend.trainIcon(), "r-icon");
    EXPECT_EQ(extend.trainingType(), "0");
    EXPECT_EQ(extend.topicTitle(), "拓展训练");
    EXPECT_EQ(extend.topicContent(), "周末的拓展训练照片");
    EXPECT_EQ(extend.topicTime(), 1474345678000LL);

    // Only this flag changes: the type turns to "5" and the message text to the topic's content,
    // "周末的拓展训练照片" in place of "拓展训练".
    topic->setIsGreat(0);
    auto byText = KibMessageCustom::initWithTopic(*topic, "c-1", "1", "青年干部班", nullptr);
    EXPECT_EQ(byText->content(), "周末的拓展训练照片");
    EXPECT_EQ(byText->extend()->msgType(), "5");
    // Two messages made from one topic get different ids, so the id cannot be used to find
    // duplicates.
    EXPECT_NE(byText->messageId(), byTitle->messageId());
}

TEST(KibMessageCustomTest, AnnouncementBecomesAStoredMessageFromItsCreator) {
    auto topic = makeModel<KibTopic>(json::parse(
        R"({"topicId":"t-2","content":"明天8点集合","createdTime":1474345600000,
            "creator":{"userId":"u-1","name":"张老师","roleId":"01","roleName":"班主任"}})"));
    auto message = KibMessageCustom::initWithAnnounceTopic(*topic, "c-1", "青年干部班");
    EXPECT_EQ(message->content(), "明天8点集合");
    EXPECT_EQ(message->groupId(), "c-1");
    const auto& extend = *message->extend();
    EXPECT_EQ(extend.msgType(), "1");
    EXPECT_EQ(extend.topicId(), "t-2");
    // The sender's fields are copied out of the topic's creator into the message's extend part.
    EXPECT_EQ(extend.userName(), "张老师");
    EXPECT_EQ(extend.userRoleCode(), "01");
    EXPECT_EQ(extend.trainName(), "青年干部班");
    // A topic without a creator and null names still gives a message. Its extend part exists, with
    // a null user id, so it can be read without a check.
    auto orphan = KibMessageCustom::initWithAnnounceTopic(KibTopic(), nullptr, nullptr);
    EXPECT_TRUE(orphan->extend()->userId().is_null());
    EXPECT_TRUE(orphan->groupId().is_null());
}

TEST(KibReviewTest, DictionaryCarriesCreatorAndAttachmentOnlyWhenPresent) {
    KibReview reply;
    reply.setTopicId("t-1");
    reply.setHasAttachment(false);
    reply.setContent("说得好");
    reply.setCreatedTime(1474345678000LL);
    auto sent = reply.dictionary();
    // The unset postId is posted as null, but creator and attachment are left out as keys, not
    // sent as null.
    EXPECT_EQ(sent, json::parse(R"({"postId":null,"topicId":"t-1","createdTime":1474345678000,
        "content":"说得好","hasAttachment":false})"));
    auto creator = std::make_shared<KibUser>();
    creator->setUserId("u-1");
    reply.setCreator(creator);
    auto voice = std::make_shared<KibAttachment>();
    voice->setAttachmentType("audio");
    voice->setDesc("3000");
    reply.setAttachment(voice);
    // Taken again because the first dictionary is a separate value and does not follow later
    // setters.
    sent = reply.dictionary();
    EXPECT_EQ(sent["creator"]["userId"], "u-1");
    // The attachment writes the two fields that were set and nothing else, as it does inside a
    // topic.
    EXPECT_EQ(sent["attachment"], json::parse(R"({"attachmentType":"audio","desc":"3000"})"));
}

TEST(KibReviewTest, ReviewListsBuildTheirOwnClasses) {
    LogCapture log;
    const json reply = json::parse(R"({"page":{"current_page":1,"total_page":4},
        "items":[{"postId":"p-1","topicId":"t-1","content":"赞","canDelete":1,
                  "creator":{"userId":"u-2"},"attachment":{"attachmentType":"image"}}]})");
    // One reply is read by both lists, so the differences below come from the list class alone:
    // the class of the reviews and that of the page.
    auto classList = makeModel<KibReviewList>(reply);
    EXPECT_EQ((*classList->items())[0]->className(), "KibReview");
    EXPECT_EQ(classList->page()->className(), "KibPage");
    auto zoneList = makeModel<ZoneReviewList>(reply);
    // A reference into zoneList, which therefore has to outlive the checks on it.
    const auto& review = *(*zoneList->items())[0];
    EXPECT_EQ(review.className(), "ZoneReview");
    EXPECT_EQ(review.canDelete(), 1);
    EXPECT_EQ(review.attachment()->attachmentType(), "image");
    EXPECT_EQ(zoneList->page()->className(), "ZonePage");
    EXPECT_EQ(zoneList->page()->total_page(), 4);
    // Covers both lists, as the capture began before the first: neither review class reports
    // canDelete as unknown.
    EXPECT_TRUE(log.lines().empty());
}

TEST(ZoneTopicListTest, ItemsAreZoneTopicsAndMissingPartsStayAbsent) {
    // The inner braces hold two objects, not a name and a value, so the JSON library makes them an
    // array.
    auto list = makeModel<ZoneTopicList>(json{{"items", {topicReply(), topicReply()}}});
    EXPECT_FALSE(list->page());
    ASSERT_EQ(list->items()->size(), 2u);
    // Items are reached through a more general type; the cast shows that the list really built
    // zone topics.
    auto zone = std::dynamic_pointer_cast<ZoneTopic>((*list->items())[1]);
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->topicTitle(), "拓展训练");
    auto pageOnly = makeModel<KibTopicList>(json::parse(R"({"page":{"page_size":20}})"));
    EXPECT_FALSE(pageOnly->items());
    EXPECT_EQ(pageOnly->page()->page_size(), 20);
}

TEST(ZoneTopicListTest, HostileListsGiveEmptyModels) {
    LogCapture log;
    auto list = makeModel<ZoneTopicList>(json::parse(
        R"({"page":[],"items":[null,"t",{"creator":"u","attachments":{"a":1},"check":null}]})"));
    ASSERT_TRUE(list->page());
    // Entries that cannot be read are not dropped. They stay as empty topics, so positions match
    // the reply and the odd entry is still at index 2.
    ASSERT_EQ(list->items()->size(), 3u);
    const auto& odd = *(*list->items())[2];
    ASSERT_TRUE(odd.creator());
    EXPECT_TRUE(odd.attachments()->empty());
    // Four values stand where a dictionary is expected: the page, the null and "t" entries, and
    // the creator "u". The object given for attachments becomes an empty list.
    EXPECT_EQ(log.lines().size(), 4u);
    // Here the whole reply is not a dictionary, so items and page stay absent, unlike the page
    // above, whose key was present and gave an empty object.
    for (const char* text : {"null", "\"x\"", "[]"}) {
        auto empty = makeModel<KibReviewList>(json::parse(text));
        EXPECT_FALSE(empty->items()) << text;
        EXPECT_FALSE(empty->page()) << text;
    }
}

}  // namespace
