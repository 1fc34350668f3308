#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The kind and display fields of a timeline message. The wire names the fields, with three
// more keys: "pureText" for topicContent, "title" for both topicTitle and title, and
// "topicCreateDate" for topicTime. The kind and the ids go to the store's columns; the display
// fields go to its "others" dictionary, which is this record's dictionary form.
class KibMessageExtend : public KibJsonObject {
  public:
    // The display fields that are set, under their names; the subscription's icon only with its
    // type.
    nlohmann::json dictionary() const override;
    nlohmann::json otherInfo() const { return dictionary(); }

  protected:
    const ModelKeyTable& keyTable() const override;

    // "1" to "8".
    MODEL_PROPERTY(nlohmann::json, msgType, MsgType);
    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, trainName, TrainName);
    MODEL_PROPERTY(nlohmann::json, trainingType, TrainingType);
    MODEL_PROPERTY(nlohmann::json, trainIcon, TrainIcon);
    MODEL_PROPERTY(nlohmann::json, isGreat, IsGreat);
    MODEL_PROPERTY(nlohmann::json, topicId, TopicId);
    MODEL_PROPERTY(nlohmann::json, topicIcon, TopicIcon);
    MODEL_PROPERTY(nlohmann::json, topicTitle, TopicTitle);
    MODEL_PROPERTY(nlohmann::json, topicContent, TopicContent);
    MODEL_PROPERTY(nlohmann::json, topicTime, TopicTime);
    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, userName, UserName);
    MODEL_PROPERTY(nlohmann::json, userUrl, UserUrl);
    MODEL_PROPERTY(nlohmann::json, userRoleCode, UserRoleCode);
    MODEL_PROPERTY(nlohmann::json, userRoleName, UserRoleName);
    MODEL_PROPERTY(nlohmann::json, pickStatus, PickStatus);
    MODEL_PROPERTY(nlohmann::json, pickNotice, PickNotice);
    // A full address when it begins with "http", else a resource id.
    MODEL_PROPERTY(nlohmann::json, articleIcon, ArticleIcon);
    MODEL_PROPERTY(nlohmann::json, articleId, ArticleId);
    MODEL_PROPERTY(nlohmann::json, title, Title);
    MODEL_PROPERTY(nlohmann::json, subscribeType, SubscribeType);
    MODEL_PROPERTY(nlohmann::json, subscribeIcon, SubscribeIcon);
    MODEL_PROPERTY(nlohmann::json, subscribeId, SubscribeId);
    MODEL_PROPERTY(nlohmann::json, subscribePureText, SubscribePureText);
    MODEL_PROPERTY(nlohmann::json, subscribeName, SubscribeName);
    MODEL_PROPERTY(nlohmann::json, articlePostDate, ArticlePostDate);
};
