#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/message/model/KibMessageExtend.h"

class KibMessageData;
class KibTopic;
class ZoneTopic;

// One message of the server's timeline, in its short-keyed wire form: "i" id, "e" time in
// milliseconds, "g" group, "t" title, "c" text, "k" read flag and "x" the extension record.
class KibMessageCustom : public KibJsonObject {
  public:
    // A message rebuilt from its stored row.
    static std::shared_ptr<KibMessageCustom> initWithMessageData(const KibMessageData& row);
    // A topic fetched for a class circle, as a message to store: featured ("4") or not ("5");
    // its text is the topic's title for training type "0", else the topic's text.
    static std::shared_ptr<KibMessageCustom> initWithTopic(const ZoneTopic& topic,
                                                           const nlohmann::json& trainId,
                                                           const nlohmann::json& trainingType,
                                                           const nlohmann::json& trainName,
                                                           const nlohmann::json& trainIcon);
    // A fetched class announcement ("1"), as a message to store, with its creator as sender.
    static std::shared_ptr<KibMessageCustom> initWithAnnounceTopic(const KibTopic& topic,
                                                                   const nlohmann::json& trainId,
                                                                   const nlohmann::json& trainName);
    // A message from a push's user info: "c", "ct" (time), "g", "t", "_id" and "e" (extension)
    // under their wire keys.
    static std::shared_ptr<KibMessageCustom> initWithPushNotificationUserInfo(
        const nlohmann::json& userInfo);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, messageId, MessageId);
    MODEL_PROPERTY(nlohmann::json, time, Time);
    MODEL_PROPERTY(nlohmann::json, groupId, GroupId);
    MODEL_PROPERTY(nlohmann::json, title, Title);
    MODEL_PROPERTY(nlohmann::json, content, Content);
    // The wire value's truth value; unset when the message carries none.
    MODEL_PROPERTY(std::optional<bool>, isReaded, IsReaded);
    MODEL_PROPERTY(std::shared_ptr<KibMessageExtend>, extend, Extend);
};
