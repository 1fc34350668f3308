#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/evaluation/model/EvaluationStudentCourseModel.h"
#include "app/evaluation/model/EvaluationStudentItemModel.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// A class's evaluation for the signed-in trainee. The pages share one object and write the
// scores and the feedback into it in place.
class EvaluationStudentModel : public QptBaseModel {
  public:
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(long long, trainStatus, TrainStatus);
    MODEL_PROPERTY(std::optional<std::string>, trainingId, TrainingId);
    MODEL_PROPERTY(std::optional<std::string>, trainingName, TrainingName);
    MODEL_PROPERTY(std::optional<std::string>, dayCount, DayCount);
    MODEL_PROPERTY(std::optional<std::string>, startDate, StartDate);
    MODEL_PROPERTY(std::optional<std::string>, endDate, EndDate);
    MODEL_PROPERTY(std::vector<std::shared_ptr<EvaluationStudentItemModel>>, tempList, TempList);
    MODEL_PROPERTY(std::vector<std::shared_ptr<EvaluationStudentCourseModel>>, assessList,
                   AssessList);
    MODEL_PROPERTY(std::optional<std::string>, feedback, Feedback);
    // While set, a change of the overall item's stars is copied to every template item.
  public:
    bool changeOtherStar() const { return changeOtherStar_; }
    void setChangeOtherStar(bool value) { changeOtherStar_ = value; }

  private:
    bool changeOtherStar_ = true;
};
