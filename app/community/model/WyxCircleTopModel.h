#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// A topic pinned to the top of a circle home.
class WyxCircleTopModel : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    // The server's "id".
    MODEL_PROPERTY(nlohmann::json, topicId, TopicId);
    MODEL_PROPERTY(nlohmann::json, topicContent, TopicContent);
    MODEL_PROPERTY(nlohmann::json, topicTitle, TopicTitle);
    MODEL_PROPERTY(bool, isGreat, IsGreat);
    // Milliseconds since 1970, as sent.
    MODEL_PROPERTY(nlohmann::json, createdTime, CreatedTime);
};
