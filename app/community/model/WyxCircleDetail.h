#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/community/model/WyxCircleHomeModel.h"
#include "app/community/model/WyxCircleTopModel.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// Stores a circle's "title" as its name while the name is still empty.
void fillNameIfEmpty(nlohmann::json& name, const nlohmann::json& title);

// The home of a circle or of one of its forums, with the blocks it shows.
class WyxCircleDetail : public KibJsonObject {
  public:
    using HomeModels = std::optional<std::vector<std::shared_ptr<WyxCircleHomeModel>>>;
    using TopModels = std::optional<std::vector<std::shared_ptr<WyxCircleTopModel>>>;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, trainingId, TrainingId);
    // "title" fills it only while it is empty; "trainingName" always does.
    MODEL_PROPERTY(nlohmann::json, trainingName, TrainingName);
    MODEL_PROPERTY(nlohmann::json, iconUrl, IconUrl);
    MODEL_PROPERTY(long long, topicTotal, TopicTotal);
    MODEL_PROPERTY(long long, userTotal, UserTotal);
    // The server's "description".
    MODEL_PROPERTY(nlohmann::json, trainOranizers, TrainOranizers);
    MODEL_PROPERTY(bool, trainingPopularize, TrainingPopularize);
    MODEL_PROPERTY(bool, trainingAd, TrainingAd);
    MODEL_PROPERTY(bool, trainingSpecial, TrainingSpecial);
    // True exactly when the pinned list has an element.
    MODEL_PROPERTY(bool, trainingTop, TrainingTop);
    MODEL_PROPERTY(HomeModels, popularizeList, PopularizeList);
    MODEL_PROPERTY(TopModels, topTopicList, TopTopicList);
    MODEL_PROPERTY(HomeModels, specialList, SpecialList);
    MODEL_PROPERTY(HomeModels, adList, AdList);
    MODEL_PROPERTY(long long, trainLevel, TrainLevel);
    MODEL_PROPERTY(nlohmann::json, parentId, ParentId);
    MODEL_PROPERTY(nlohmann::json, forumId, ForumId);
    MODEL_PROPERTY(nlohmann::json, subscribeId, SubscribeId);
    MODEL_PROPERTY(nlohmann::json, subscribeName, SubscribeName);
};
