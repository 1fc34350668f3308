/*
 * Holds one questionnaire entry of a class evaluation and answers two questions about it from its
 * raw fields: whether it is published and whether it is a learning-level evaluation.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// One questionnaire or learning-level evaluation of a class.
class EvaluationQuestionModel : public QptBaseModel {
  public:
    static constexpr const char* kLearningActivity = "assess";
    // Any status other than 0 counts as published, negative ones included.
    bool isPublished() const { return status_ != 0; }
    // Compares the text itself, not the pointer; a missing activity type equals no text, so such
    // an entry is not learning-level.
    bool isLearningLevel() const { return activity_type_ == kLearningActivity; }
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(std::optional<std::string>, id, Id);
    MODEL_PROPERTY(std::optional<std::string>, question_name, Question_name);
    MODEL_PROPERTY(std::optional<std::string>, training_id, Training_id);
    MODEL_PROPERTY(std::optional<std::string>, activity_type, Activity_type);
    MODEL_PROPERTY(std::optional<std::string>, proj_id, Proj_id);
    MODEL_PROPERTY(long long, status, Status);
    MODEL_PROPERTY(long long, peopleCountAll, PeopleCountAll);
    MODEL_PROPERTY(nlohmann::json, referenceRate, ReferenceRate);
};
