#pragma once

#include <optional>
#include <string>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// One trainee who has not taken part yet, and the page's mark for them.
class EvaluationNotModel : public QptBaseModel {
  public:
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(std::optional<std::string>, userId, UserId);
    MODEL_PROPERTY(std::optional<std::string>, iconUrl, IconUrl);
    MODEL_PROPERTY(std::optional<std::string>, name, Name);
    MODEL_PROPERTY(bool, selected, Selected);
};
