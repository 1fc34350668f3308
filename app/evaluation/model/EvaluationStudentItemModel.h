#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// One item of a class's satisfaction template; `id` goes back as the answer's template id.
class EvaluationStudentItemModel : public QptBaseModel {
  public:
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(std::optional<std::string>, assessContent, AssessContent);
    MODEL_PROPERTY(std::optional<std::string>, id, Id);
    MODEL_PROPERTY(nlohmann::json, isScore, IsScore);
    MODEL_PROPERTY(long long, orderNo, OrderNo);
    MODEL_PROPERTY(long long, assessScore, AssessScore);
};
