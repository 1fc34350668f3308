/*
 * Reads one evaluation entry from JSON and sorts it by kind: kind turns the textual type into a
 * number, and kindTitle turns that number into a heading.
 */
#include "app/evaluation/model/EvaluationStudentCourseModel.h"

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& EvaluationStudentCourseModel::jsonProperties() const {
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("assessTitle", &EvaluationStudentCourseModel::assessTitle_)
            .text("id", &EvaluationStudentCourseModel::id_)
            .text("courseId", &EvaluationStudentCourseModel::courseId_)
            .text("courseName", &EvaluationStudentCourseModel::courseName_)
            .integer("assessScore", &EvaluationStudentCourseModel::assessScore_)
            .text("assessType", &EvaluationStudentCourseModel::assessType_)
            .text("assessUrl", &EvaluationStudentCourseModel::assessUrl_)
            .number("courseBegDate", &EvaluationStudentCourseModel::courseBegDate_);
    return list;
}

long long EvaluationStudentCourseModel::kind() const {
    if (!assessType_) return kCourseKind;
    long long value = 0;
    bool any = false;
    for (char c : *assessType_) {
        // Only the leading digits count: "3,1" gives 3, while "-1" and "abc" stop at once and fall
        // back to the course kind.
        if (c < '0' || c > '9') break;
        // Stops before a long run of digits can overflow; the value never grows past about 1e13,
        // far from any listed kind.
        if (value > 1'000'000'000'000LL) break;
        value = value * 10 + (c - '0');
        any = true;
    }
    // The flag tells a text without leading digits from a real number; both "0" and "x" end up as
    // the course kind.
    return any ? value : kCourseKind;
}

std::optional<std::string> EvaluationStudentCourseModel::kindTitle(long long kind) {
    switch (kind) {
        case kCourseKind:
            return "培训班课程评估";
        case kPersonalKind:
            return "个性化评估";
        case kLearningKind:
            return "学习层评估";
        case kOverallKind:
            return "培训班总体满意度评估";
        // A kind without a heading, such as 2, gives no title, which lets a caller tell it from
        // the listed ones.
        default:
            return std::nullopt;
    }
}
