/*
 * Keeps a circle's ids and totals next to a page object and the subjects on that page. The
 * subjects are WyxCircleHomeModel entries, the type WyxCircleDetail uses for its own specialList,
 * so code that handles one list can handle the other.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/community/model/WyxCircleHomeModel.h"
#include "app/community/model/ZonePage.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One page of a circle's special subjects.
class WyxSubjects : public KibJsonObject {
  public:
    using HomeModels = std::optional<std::vector<std::shared_ptr<WyxCircleHomeModel>>>;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, trainingId, TrainingId);
    // "title" fills it only while it is empty.
    MODEL_PROPERTY(nlohmann::json, trainingName, TrainingName);
    MODEL_PROPERTY(nlohmann::json, iconUrl, IconUrl);
    MODEL_PROPERTY(nlohmann::json, trainOranizers, TrainOranizers);
    MODEL_PROPERTY(nlohmann::json, parentId, ParentId);
    MODEL_PROPERTY(nlohmann::json, forumId, ForumId);
    MODEL_PROPERTY(long long, topicTotal, TopicTotal);
    MODEL_PROPERTY(long long, userTotal, UserTotal);
    MODEL_PROPERTY(long long, trainLevel, TrainLevel);
    // Null while no page object has been set, so test it before use.
    MODEL_PROPERTY(std::shared_ptr<ZonePage>, page, Page);
    // The server's "specialList".
    MODEL_PROPERTY(HomeModels, subjects, Subjects);
};
