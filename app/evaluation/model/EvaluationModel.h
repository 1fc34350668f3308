/*
 * Holds the summary of a class evaluation: averages and participation counts for sponsors and
 * students, the publish state, and the lists of rated courses and of questionnaires. The values
 * are filled through the property list that jsonProperties returns.
 */
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/evaluation/model/EvaluationCourseModel.h"
#include "app/evaluation/model/EvaluationQuestionModel.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// The summary of one class evaluation for one evaluation type. The server spells the trainees'
// count "trainSutdentAssessNumber"; that key alone is read.
class EvaluationModel : public QptBaseModel {
  public:
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(std::optional<std::string>, trainingId, TrainingId);
    // Both averages are optional text, so a missing average stays distinct from a score of 0, and
    // a caller that needs a number has to parse it.
    MODEL_PROPERTY(std::optional<std::string>, sponsorAssessAVG, SponsorAssessAVG);
    MODEL_PROPERTY(std::optional<std::string>, studentAssessAVG, StudentAssessAVG);
    MODEL_PROPERTY(long long, trainSponsorNumber, TrainSponsorNumber);
    MODEL_PROPERTY(long long, trainSponsorAssessNumber, TrainSponsorAssessNumber);
    MODEL_PROPERTY(long long, trainStudentNumber, TrainStudentNumber);
    MODEL_PROPERTY(long long, trainSutdentAssessNumber, TrainSutdentAssessNumber);
    MODEL_PROPERTY(bool, publishStatus, PublishStatus);
    MODEL_PROPERTY(std::optional<std::string>, assessId, AssessId);
    // The rows are held by shared pointer, so a page can keep one row alive after this summary is
    // gone.
    MODEL_PROPERTY(std::vector<std::shared_ptr<EvaluationCourseModel>>, courseList, CourseList);
    MODEL_PROPERTY(std::vector<std::shared_ptr<EvaluationQuestionModel>>, questionList,
                   QuestionList);
};
