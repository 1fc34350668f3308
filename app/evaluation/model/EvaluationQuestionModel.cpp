/*
 * Maps the JSON of one questionnaire or learning-level evaluation to the model.
 */
#include "app/evaluation/model/EvaluationQuestionModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationQuestionModel::jsonProperties() const {
    // The keys mix underscores and camel case and have to be kept exactly as the reply spells
    // them. referenceRate goes into a JSON value, not a fixed numeric type.
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("id", &EvaluationQuestionModel::id_)
            .text("question_name", &EvaluationQuestionModel::question_name_)
            .text("training_id", &EvaluationQuestionModel::training_id_)
            .text("activity_type", &EvaluationQuestionModel::activity_type_)
            .text("proj_id", &EvaluationQuestionModel::proj_id_)
            .integer("status", &EvaluationQuestionModel::status_)
            .integer("peopleCountAll", &EvaluationQuestionModel::peopleCountAll_)
            .number("referenceRate", &EvaluationQuestionModel::referenceRate_);
    return list;
}
