/*
 * Maps the JSON of a class evaluation's summary to the model, including its nested courses and
 * questionnaires.
 */
#include "app/evaluation/model/EvaluationModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationModel::jsonProperties() const {
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("trainingId", &EvaluationModel::trainingId_)
            .text("sponsorAssessAVG", &EvaluationModel::sponsorAssessAVG_)
            .text("studentAssessAVG", &EvaluationModel::studentAssessAVG_)
            .integer("trainSponsorNumber", &EvaluationModel::trainSponsorNumber_)
            .integer("trainSponsorAssessNumber", &EvaluationModel::trainSponsorAssessNumber_)
            .integer("trainStudentNumber", &EvaluationModel::trainStudentNumber_)
            .integer("trainSutdentAssessNumber", &EvaluationModel::trainSutdentAssessNumber_)
            .boolean("publishStatus", &EvaluationModel::publishStatus_)
            .text("assessId", &EvaluationModel::assessId_)
            .models("courseList", &EvaluationModel::courseList_)
            .models("questionList", &EvaluationModel::questionList_);
    return list;
}
