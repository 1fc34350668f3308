#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

class KibMessageCustom;

// A message as the store keeps it: one field per column, the display fields in `others`.
class KibMessageData : public KibJsonObject {
  public:
    // The row of a message; its group follows from its kind (the class for "1", "4", "5" and
    // "7", the topic for "2" and "6", the sender for "3", the subscription for "8", none for any
    // other kind). A pick-up notice ("7") keeps its text as the class name in `others`.
    static std::shared_ptr<KibMessageData> initWithMessageCustom(const KibMessageCustom& message);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, messageId, MessageId);
    MODEL_PROPERTY(nlohmann::json, time, Time);
    MODEL_PROPERTY(nlohmann::json, groupId, GroupId);
    MODEL_PROPERTY(nlohmann::json, title, Title);
    MODEL_PROPERTY(nlohmann::json, content, Content);
    MODEL_PROPERTY(nlohmann::json, isReaded, IsReaded);
    MODEL_PROPERTY(nlohmann::json, msgType, MsgType);
    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, trainingType, TrainingType);
    MODEL_PROPERTY(nlohmann::json, isGreat, IsGreat);
    MODEL_PROPERTY(nlohmann::json, topicId, TopicId);
    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, others, Others);
};
