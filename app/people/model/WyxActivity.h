#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One activity for which the user earned points: what it was, where (its scene), and how many
// points. The points are kept as a text even when they arrive as a number.
class WyxActivity : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, id, Id);
    MODEL_PROPERTY(nlohmann::json, activityId, ActivityId);
    MODEL_PROPERTY(nlohmann::json, activityName, ActivityName);
    MODEL_PROPERTY(nlohmann::json, activityDescription, ActivityDescription);
    // The resource id of its icon.
    MODEL_PROPERTY(nlohmann::json, activityIcon, ActivityIcon);
    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, activityScene, ActivityScene);
    MODEL_PROPERTY(nlohmann::json, activityLceneLink, ActivityLceneLink);
    MODEL_PROPERTY(nlohmann::json, activityIntegral, ActivityIntegral);
    MODEL_PROPERTY(nlohmann::json, activityOrganizersCode, ActivityOrganizersCode);
    MODEL_PROPERTY(nlohmann::json, activityOrganizers, ActivityOrganizers);
    MODEL_PROPERTY(nlohmann::json, dateCreated, DateCreated);
    MODEL_PROPERTY(nlohmann::json, dateModified, DateModified);
    MODEL_PROPERTY(nlohmann::json, userCreated, UserCreated);
};
