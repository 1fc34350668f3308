/*
 * Fills the star distribution of one evaluated item in either of two ways: from JSON through the
 * property list, or from a course row through fromCourse. Both leave the average in a JSON value,
 * which averageScore reads back as a float that is always finite.
 */
#include "app/evaluation/model/EvaluationDetailModel.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationDetailModel::jsonProperties() const {
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .number("assessAVG", &EvaluationDetailModel::assessAVG_)
            .text("assessTitle", &EvaluationDetailModel::assessTitle_)
            .integer("fiveNumber", &EvaluationDetailModel::fiveNumber_)
            .integer("fourNumber", &EvaluationDetailModel::fourNumber_)
            .integer("threeNumber", &EvaluationDetailModel::threeNumber_)
            .integer("twoNumber", &EvaluationDetailModel::twoNumber_)
            .integer("oneNumber", &EvaluationDetailModel::oneNumber_)
            .text("assessId", &EvaluationDetailModel::assessId_);
    return list;
}

std::shared_ptr<EvaluationDetailModel> EvaluationDetailModel::fromCourse(
    const EvaluationCourseModel& course) {
    auto detail = std::make_shared<EvaluationDetailModel>();
    detail->setFiveNumber(course.fiveNumber());
    detail->setFourNumber(course.fourNumber());
    detail->setThreeNumber(course.threeNumber());
    detail->setTwoNumber(course.twoNumber());
    detail->setOneNumber(course.oneNumber());
    // A text with no leading number reads as 0, as the page's float reading of it does.
    const std::string point = course.averagePoint().value_or("");
    char* end = nullptr;
    // Parses as much of the start of the text as forms a number, so "4.6 points" gives 4.6 and an
    // empty text gives 0.
    const float average = std::strtof(point.c_str(), &end);
    // strtof also accepts "nan" and "inf" and returns infinity on overflow, so those are replaced
    // by 0.
    detail->setAssessAVG(std::isfinite(average) ? average : 0.0f);
    detail->setAssessTitle(course.assessTitle());
    detail->setAssessId(course.id());
    return detail;
}

float EvaluationDetailModel::averageScore() const {
    // A value beyond a float's range has no float reading; it counts as no score.
    if (!assessAVG_.is_number()) return 0.0f;
    const double value = assessAVG_.get<double>();
    // The range is checked while the value is still a double: 1e39 is a finite double but too
    // large for a float.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(value);
}
