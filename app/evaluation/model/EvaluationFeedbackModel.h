#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// One piece of the trainees' written advice.
class EvaluationFeedbackModel : public QptBaseModel {
  public:
    // Seconds since 1970: the text is milliseconds when it has exactly 13 characters.
    std::optional<long long> releaseSeconds() const;
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(std::optional<std::string>, adviceContent, AdviceContent);
    MODEL_PROPERTY(std::optional<std::string>, iconUrl, IconUrl);
    MODEL_PROPERTY(std::optional<std::string>, releaseDate, ReleaseDate);
};
