/*
 * Holds one course's star counts, average and publish state as read from JSON.
 * EvaluationDetailModel::fromCourse turns such a row into the model of the distribution page.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// The star rating of one course of a class evaluation.
class EvaluationCourseModel : public QptBaseModel {
  public:
    const platform::JsonPropertyList& jsonProperties() const override;

    // This id, not courseId, becomes the assessId of the detail model that fromCourse makes.
    MODEL_PROPERTY(std::optional<std::string>, id, Id);
    MODEL_PROPERTY(std::optional<std::string>, courseId, CourseId);
    MODEL_PROPERTY(std::optional<std::string>, assessTitle, AssessTitle);
    // Kept as text, as the reply is read; fromCourse parses it into a number, taking a missing
    // value as 0.
    MODEL_PROPERTY(std::optional<std::string>, averagePoint, AveragePoint);
    MODEL_PROPERTY(bool, publishStatus, PublishStatus);
    MODEL_PROPERTY(long long, assessPeopleNum, AssessPeopleNum);
    MODEL_PROPERTY(long long, countPeople, CountPeople);
    MODEL_PROPERTY(long long, fiveNumber, FiveNumber);
    MODEL_PROPERTY(long long, fourNumber, FourNumber);
    MODEL_PROPERTY(long long, threeNumber, ThreeNumber);
    MODEL_PROPERTY(long long, twoNumber, TwoNumber);
    MODEL_PROPERTY(long long, oneNumber, OneNumber);
};
