/*
 * Maps the JSON keys of a course's star rating to the model's fields.
 */
#include "app/evaluation/model/EvaluationCourseModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationCourseModel::jsonProperties() const {
    // Built on the first call and shared by all instances, which works because it holds pointers
    // to members, not values. A new field needs an entry here as well as its MODEL_PROPERTY, or it
    // is not read from JSON through this list.
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("id", &EvaluationCourseModel::id_)
            .text("courseId", &EvaluationCourseModel::courseId_)
            .text("assessTitle", &EvaluationCourseModel::assessTitle_)
            .text("averagePoint", &EvaluationCourseModel::averagePoint_)
            .boolean("publishStatus", &EvaluationCourseModel::publishStatus_)
            .integer("assessPeopleNum", &EvaluationCourseModel::assessPeopleNum_)
            .integer("countPeople", &EvaluationCourseModel::countPeople_)
            .integer("fiveNumber", &EvaluationCourseModel::fiveNumber_)
            .integer("fourNumber", &EvaluationCourseModel::fourNumber_)
            .integer("threeNumber", &EvaluationCourseModel::threeNumber_)
            .integer("twoNumber", &EvaluationCourseModel::twoNumber_)
            .integer("oneNumber", &EvaluationCourseModel::oneNumber_);
    return list;
}
