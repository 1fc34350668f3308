#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/evaluation/model/EvaluationCourseModel.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// One evaluated item with its distribution of stars.
class EvaluationDetailModel : public QptBaseModel {
  public:
    // The distribution page of a course row: its counts, its average, its title and its id.
    static std::shared_ptr<EvaluationDetailModel> fromCourse(const EvaluationCourseModel& course);
    float averageScore() const;
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(nlohmann::json, assessAVG, AssessAVG);
    MODEL_PROPERTY(std::optional<std::string>, assessTitle, AssessTitle);
    MODEL_PROPERTY(long long, fiveNumber, FiveNumber);
    MODEL_PROPERTY(long long, fourNumber, FourNumber);
    MODEL_PROPERTY(long long, threeNumber, ThreeNumber);
    MODEL_PROPERTY(long long, twoNumber, TwoNumber);
    MODEL_PROPERTY(long long, oneNumber, OneNumber);
    MODEL_PROPERTY(std::optional<std::string>, assessId, AssessId);
};
