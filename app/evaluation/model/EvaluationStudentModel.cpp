/*
 * Maps the JSON of a class as its trainee sees it, with its two nested lists, to the model.
 */
#include "app/evaluation/model/EvaluationStudentModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationStudentModel::jsonProperties() const {
    // dayCount and both dates are read as text, so arithmetic on them needs parsing first;
    // trainStatus alone is an integer. tempList and assessList are filled with nested models.
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .integer("trainStatus", &EvaluationStudentModel::trainStatus_)
            .text("trainingId", &EvaluationStudentModel::trainingId_)
            .text("trainingName", &EvaluationStudentModel::trainingName_)
            .text("dayCount", &EvaluationStudentModel::dayCount_)
            .text("startDate", &EvaluationStudentModel::startDate_)
            .text("endDate", &EvaluationStudentModel::endDate_)
            .models("tempList", &EvaluationStudentModel::tempList_)
            .models("assessList", &EvaluationStudentModel::assessList_)
            .text("feedback", &EvaluationStudentModel::feedback_);
    return list;
}
