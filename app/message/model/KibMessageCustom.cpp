/*
 * Creates timeline messages from stored rows, fetched topics and push payloads, each as a message
 * with its text, time and group plus an extension holding the kind and display fields. Stored rows
 * are copied field by field under shared key names, topics go through typed setters, and push
 * payloads are renamed to wire keys and then parsed. The rows read here are those that
 * KibMessageData::initWithMessageCustom writes, so the key lists on both sides must agree.
 */
#include "app/message/model/KibMessageCustom.h"

#include <utility>

#include "app/community/model/ZoneTopic.h"
#include "app/gateway/model/ModelKeyTable.h"
#include "app/message/model/KibMessageData.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/UUID.h"

namespace {

// What a stored row gives back to the extension, besides its columns. "title" comes before
// "topicTitle", since "title" fills both.
const char* const kRestoredOthers[] = {
    "trainIcon",       "trainName",     "topicIcon",     "title",         "topicTitle",
    "topicContent",    "topicTime",     "userName",      "userUrl",       "userRoleCode",
    "userRoleName",    "pickStatus",    "pickNotice",    "articleId",     "articleIcon",
    "subscribeId",     "subscribeIcon", "subscribeName", "subscribeType", "subscribePureText",
    "articlePostDate",
};

const char* const kMessageFields[] = {"messageId", "time",    "title",
                                      "content",   "groupId", "isReaded"};
// The extension fields that have a column of their own. They are not part of the extension's
// dictionary form, so a name missing here would not come back from `others` either.
const char* const kExtendColumns[] = {"msgType", "trainId", "trainingType",
                                      "isGreat", "topicId", "userId"};

}  // namespace

std::shared_ptr<KibMessageCustom> KibMessageCustom::initWithMessageData(const KibMessageData& row) {
    auto message = std::make_shared<KibMessageCustom>();
    for (const char* key : kMessageFields) message->setValue(row.valueForKey(key), key);
    auto extend = std::make_shared<KibMessageExtend>();
    for (const char* key : kExtendColumns) extend->setValue(row.valueForKey(key), key);
    const auto& others = row.others();
    // A key that `others` lacks, or any key when `others` is not an object, is passed on as null.
    // The order matters: with title "A" and topicTitle "B", "title" first puts "A" in both fields,
    // then "topicTitle" puts "B" in its own. The other way round, both would end as "A".
    for (const char* key : kRestoredOthers) {
        auto it = others.is_object() ? others.find(key) : others.end();
        extend->setValue(others.is_object() && it != others.end() ? *it : nlohmann::json(), key);
    }
    message->setExtend(std::move(extend));
    return message;
}

namespace {

// A new message of a fetched topic: read, in the class's group, titled with the class name.
std::shared_ptr<KibMessageCustom> storedTopicMessage(const KibTopic& topic,
                                                     const nlohmann::json& trainId,
                                                     const nlohmann::json& trainName) {
    auto message = std::make_shared<KibMessageCustom>();
    // The id is generated rather than taken from the topic, so converting the same topic twice
    // gives two messages with different ids.
    message->setMessageId(platform::UUID::UUIDString());
    message->setTitle(trainName);
    message->setTime(topic.createdTime());
    message->setIsReaded(true);
    // This is the same group that KibMessageData derives for the kinds "1", "4" and "5", so the
    // message and its stored row agree.
    message->setGroupId(trainId);
    auto extend = std::make_shared<KibMessageExtend>();
    extend->setTrainId(trainId);
    extend->setTrainName(trainName);
    extend->setTopicId(topic.topicId());
    extend->setTopicTime(topic.createdTime());
    extend->setTopicContent(topic.content());
    message->setExtend(std::move(extend));
    return message;
}

}  // namespace

std::shared_ptr<KibMessageCustom> KibMessageCustom::initWithTopic(
    const ZoneTopic& topic, const nlohmann::json& trainId, const nlohmann::json& trainingType,
    const nlohmann::json& trainName, const nlohmann::json& trainIcon) {
    auto message = storedTopicMessage(topic, trainId, trainName);
    auto& extend = *message->extend();
    extend.setTrainingType(trainingType);
    extend.setTrainIcon(trainIcon);
    extend.setIsGreat(topic.isGreat());
    extend.setTopicIcon(topic.topicIcon());
    extend.setTopicTitle(topic.topicTitle());
    // A flag that cannot be read as a boolean counts as not featured and gives "5". The extension
    // still keeps the raw flag, set above.
    extend.setMsgType(platform::Json::boolean(topic.isGreat()).value_or(false) ? "4" : "5");
    // The comparison is with the JSON string "0"; a JSON number 0 does not equal it and would
    // select the topic's text.
    message->setContent(trainingType == "0" ? topic.topicTitle() : topic.content());
    return message;
}

std::shared_ptr<KibMessageCustom> KibMessageCustom::initWithAnnounceTopic(
    const KibTopic& topic, const nlohmann::json& trainId, const nlohmann::json& trainName) {
    auto message = storedTopicMessage(topic, trainId, trainName);
    message->setContent(topic.content());
    auto& extend = *message->extend();
    extend.setMsgType("1");
    // An announcement without a creator is still returned, with its sender fields unset.
    if (const auto& creator = topic.creator()) {
        extend.setUserId(creator->userId());
        extend.setUserName(creator->name());
        extend.setUserRoleCode(creator->roleId());
        extend.setUserRoleName(creator->roleName());
    }
    return message;
}

std::shared_ptr<KibMessageCustom> KibMessageCustom::initWithPushNotificationUserInfo(
    const nlohmann::json& userInfo) {
    if (!userInfo.is_object()) return makeModel<KibMessageCustom>(userInfo);
    static const std::pair<const char*, const char*> wireKeys[] = {
        {"c", "c"}, {"ct", "e"}, {"g", "g"}, {"t", "t"}, {"_id", "i"}, {"e", "x"},
    };
    // The renamed keys go into a new object because "e" has two meanings: the extension in a push,
    // but the time in the wire form. For example {"ct": 5, "e": {...}} becomes {"e": 5, "x":
    // {...}}. Keys outside the list, a read flag "k" among them, are left behind.
    auto wire = nlohmann::json::object();
    for (const auto& [from, to] : wireKeys) {
        if (auto it = userInfo.find(from); it != userInfo.end()) wire[to] = *it;
    }
    return makeModel<KibMessageCustom>(wire);
}

const ModelKeyTable& KibMessageCustom::keyTable() const {
    using T = KibMessageCustom;
    // Built once, on the first call, and shared by all messages. Each field answers to its short
    // wire key and to its full name; the full names are what the stored-row copying uses, so they
    // must match the row's keys.
    static const ModelKeyTable table = ModelKeyTable("KibMessageCustom")
                                           .key("i", &T::messageId_)
                                           .key("messageId", &T::messageId_)
                                           .key("e", &T::time_)
                                           .key("time", &T::time_)
                                           .key("g", &T::groupId_)
                                           .key("groupId", &T::groupId_)
                                           .key("t", &T::title_)
                                           .key("title", &T::title_)
                                           .key("c", &T::content_)
                                           .key("content", &T::content_)
                                           .key("k", &T::isReaded_)
                                           .key("isReaded", &T::isReaded_)
                                           .key("x", &T::extend_)
                                           .drop("o");
    return table;
}
