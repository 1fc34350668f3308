/*
 * Builds a community topic in two ways: from JSON through a key table that extends KibTopic's, and
 * from a pushed message through initWithMessageCustom. The message route sets the icon, content,
 * id, title, featured flag, time and read flag; it does not set the circle, the category or the
 * counters.
 */
#include "app/community/model/ZoneTopic.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "app/message/model/KibMessageCustom.h"

std::shared_ptr<ZoneTopic> ZoneTopic::initWithMessageCustom(const KibMessageCustom& message) {
    auto topic = std::make_shared<ZoneTopic>();
    const auto& extend = message.extend();
    // Without an extension the topic is still returned, but its icon, content, id and title are
    // not set.
    if (extend) {
        topic->setTopicIcon(extend->topicIcon());
        topic->setContent(extend->topicContent());
        topic->setTopicId(extend->topicId());
        topic->setTopicTitle(extend->topicTitle());
    }
    // Runs outside the block above, so a message without an extension gets false rather than an
    // unset value; kind "4" gives true and "3" gives false.
    topic->setIsGreat(extend && extend->msgType() == "4");
    topic->setCreatedTime(message.time());
    // An unset read state counts as unread.
    topic->setIsReaded(message.isReaded().value_or(false));
    return topic;
}

const ModelKeyTable& ZoneTopic::keyTable() const {
    using T = ZoneTopic;
    constexpr auto sent = ModelKeyTable::kSent;
    // Both "trainName" and "trainingName" fill trainName_. The keys after "clickCount" lack the
    // sent flag: they are read from a reply but stay out of the dictionary.
    static const ModelKeyTable table = ModelKeyTable("ZoneTopic", KibTopic::keyTable())
                                           .key("collectCount", &T::collectCount_, sent)
                                           .key("collected", &T::collected_, sent)
                                           .key("isGreat", &T::isGreat_, sent)
                                           .key("categoryId", &T::categoryId_, sent)
                                           .key("topicCategory", &T::topicCategory_, sent)
                                           .key("topicIcon", &T::topicIcon_, sent)
                                           .key("topicTitle", &T::topicTitle_, sent)
                                           .key("trainingId", &T::trainingId_, sent)
                                           .key("canDelete", &T::canDelete_, sent)
                                           .key("clickCount", &T::clickCount_, sent)
                                           .key("trainName", &T::trainName_)
                                           .key("trainingName", &T::trainName_)
                                           .key("trainingType", &T::trainingType_)
                                           .key("forumId", &T::forumId_)
                                           .key("forumName", &T::forumName_)
                                           .convert<T>("check",
                                                       [](T& topic, const nlohmann::json& value) {
                                                           // Presence decides, not the value: "check": false
                                                           // still sets isCheck_ to true, while "check": null
                                                           // sets it to false.
                                                           topic.isCheck_ = !value.is_null();
                                                       })
                                           .key("isCheck", &T::isCheck_)
                                           .key("dateCreated", &T::dateCreated_)
                                           .key("pureText", &T::pureText_)
                                           .key("replyContent", &T::replyContent_);
    return table;
}
