#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One forum classification, a node of the circle's forum tree.
class WyxClassification : public KibJsonObject {
  public:
    using Children = std::optional<std::vector<std::shared_ptr<WyxClassification>>>;

    // The same node with the same children list; the entered state starts false.
    std::shared_ptr<KibJsonObject> copyWithZone() const override;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, forumId, ForumId);
    MODEL_PROPERTY(nlohmann::json, title, Title);
    // The level as text.
    MODEL_PROPERTY(nlohmann::json, trainLevel, TrainLevel);
    MODEL_PROPERTY(nlohmann::json, parentId, ParentId);
    MODEL_PROPERTY(nlohmann::json, resourceId, ResourceId);
    MODEL_PROPERTY(nlohmann::json, iconUrl, IconUrl);
    // Shared with copies: the children are not copied.
    MODEL_PROPERTY(std::shared_ptr<const Children>, childForum, ChildForum);
    // View state of the classification lists, never from the server.
    MODEL_PROPERTY(bool, isSpread, IsSpread);
    MODEL_PROPERTY(bool, isEnterClassification, IsEnterClassification);
};
