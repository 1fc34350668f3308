/*
 * Maps the JSON of one satisfaction template item to the model.
 */
#include "app/evaluation/model/EvaluationStudentItemModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationStudentItemModel::jsonProperties() const {
    // One list serves all instances. isScore is stored as a JSON value, unlike the plain integers
    // orderNo and assessScore.
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("assessContent", &EvaluationStudentItemModel::assessContent_)
            .text("id", &EvaluationStudentItemModel::id_)
            .number("isScore", &EvaluationStudentItemModel::isScore_)
            .integer("orderNo", &EvaluationStudentItemModel::orderNo_)
            .integer("assessScore", &EvaluationStudentItemModel::assessScore_);
    return list;
}
