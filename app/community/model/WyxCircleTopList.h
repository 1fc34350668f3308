/*
 * Pairs a circle's ids and totals with a page object and the pinned topics of that page. The list
 * has the same type as the one in WyxCircleDetail, so code written for one fits the other.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/community/model/WyxCircleTopModel.h"
#include "app/community/model/ZonePage.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One page of a circle's pinned topics.
class WyxCircleTopList : public KibJsonObject {
  public:
    using TopModels = std::optional<std::vector<std::shared_ptr<WyxCircleTopModel>>>;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, trainingId, TrainingId);
    MODEL_PROPERTY(nlohmann::json, forumId, ForumId);
    MODEL_PROPERTY(nlohmann::json, title, Title);
    MODEL_PROPERTY(nlohmann::json, iconUrl, IconUrl);
    MODEL_PROPERTY(long long, userTotal, UserTotal);
    MODEL_PROPERTY(long long, topicTotal, TopicTotal);
    MODEL_PROPERTY(long long, trainLevel, TrainLevel);
    MODEL_PROPERTY(std::shared_ptr<ZonePage>, page, Page);
    // An optional, so a list that never came stays distinct from one that came empty.
    MODEL_PROPERTY(TopModels, topTopicList, TopTopicList);
};
