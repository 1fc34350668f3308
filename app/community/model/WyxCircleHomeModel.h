/*
 * Adds a block entry's ids, texts and order to what ZoneOperation holds; the same type serves the
 * lists of both WyxCircleDetail and WyxSubjects.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "app/community/model/ZoneOperation.h"

// One entry of a circle home's popularize, special-subject or advertisement block.
class WyxCircleHomeModel : public ZoneOperation {
  protected:
    const ModelKeyTable& keyTable() const override;

    // A JSON value can hold an id sent either as a number or as text.
    MODEL_PROPERTY(nlohmann::json, trainId, TrainId);
    MODEL_PROPERTY(nlohmann::json, forumId, ForumId);
    MODEL_PROPERTY(nlohmann::json, title, Title);
    // The server's "description".
    MODEL_PROPERTY(nlohmann::json, des, Des);
    MODEL_PROPERTY(nlohmann::json, adType, AdType);
    MODEL_PROPERTY(nlohmann::json, type, Type);
    MODEL_PROPERTY(nlohmann::json, iconUrl, IconUrl);
    MODEL_PROPERTY(nlohmann::json, parentId, ParentId);
    MODEL_PROPERTY(long long, orderIndex, OrderIndex);
};
