#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "app/community/model/KibTopic.h"
#include "app/gateway/model/ModelProperty.h"

// A community topic with its circle, category and social counters. Its dictionary adds ten keys
// to the topic's; its archive is the topic's alone, so a topic read back from the cache has no
// title, icon, circle or category.
class ZoneTopic : public KibTopic {
  public:
    // A topic from a message pushed to a class circle: featured exactly when the kind is "4".
    static std::shared_ptr<ZoneTopic> initWithMessageCustom(const KibMessageCustom& message);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, collectCount, CollectCount);
    MODEL_PROPERTY(nlohmann::json, collected, Collected);
    MODEL_PROPERTY(nlohmann::json, isGreat, IsGreat);
    MODEL_PROPERTY(nlohmann::json, categoryId, CategoryId);
    MODEL_PROPERTY(nlohmann::json, topicCategory, TopicCategory);
    MODEL_PROPERTY(nlohmann::json, topicIcon, TopicIcon);
    MODEL_PROPERTY(nlohmann::json, topicTitle, TopicTitle);
    // The circle's (the training class's) id and name.
    MODEL_PROPERTY(nlohmann::json, trainingId, TrainingId);
    MODEL_PROPERTY(nlohmann::json, canDelete, CanDelete);
    MODEL_PROPERTY(nlohmann::json, clickCount, ClickCount);
    MODEL_PROPERTY(nlohmann::json, trainName, TrainName);
    MODEL_PROPERTY(nlohmann::json, trainingType, TrainingType);
    MODEL_PROPERTY(nlohmann::json, forumId, ForumId);
    MODEL_PROPERTY(nlohmann::json, forumName, ForumName);
    // True whenever the reply carries "check" with any value; the detail page then shares nothing.
    MODEL_PROPERTY(bool, isCheck, IsCheck);
    MODEL_PROPERTY(nlohmann::json, dateCreated, DateCreated);
    MODEL_PROPERTY(nlohmann::json, pureText, PureText);
    MODEL_PROPERTY(nlohmann::json, replyContent, ReplyContent);
};
