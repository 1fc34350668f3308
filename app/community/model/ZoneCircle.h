#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/ModelProperty.h"
#include "app/training/model/KibClass.h"

// A training class seen as a community circle; the circle id is the class id. The circle
// services name the class fields "id", "training_name", "training_icon" and "checkStatus".
class ZoneCircle : public KibClass {
  protected:
    const ModelKeyTable& keyTable() const override;

    // Milliseconds since 1970.
    MODEL_PROPERTY(nlohmann::json, createdDate, CreatedDate);
    MODEL_PROPERTY(bool, isPrivacy, IsPrivacy);
};
