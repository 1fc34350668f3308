#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// One evaluation entry of a class: a course rated with stars or an evaluation answered on a
// web page; `id` goes back as the answer's assessment id.
class EvaluationStudentCourseModel : public QptBaseModel {
  public:
    // The kinds of entry, read from the number `assessType` begins with.
    static constexpr long long kCourseKind = 0;
    static constexpr long long kPersonalKind = 1;
    static constexpr long long kLearningKind = 3;
    static constexpr long long kOverallKind = 999;
    // 0 when the type is missing or begins with no number.
    long long kind() const;
    // The list's heading of a kind, nothing for kinds no page lists.
    static std::optional<std::string> kindTitle(long long kind);
    const platform::JsonPropertyList& jsonProperties() const override;

    MODEL_PROPERTY(std::optional<std::string>, assessTitle, AssessTitle);
    MODEL_PROPERTY(std::optional<std::string>, id, Id);
    MODEL_PROPERTY(std::optional<std::string>, courseId, CourseId);
    MODEL_PROPERTY(std::optional<std::string>, courseName, CourseName);
    MODEL_PROPERTY(long long, assessScore, AssessScore);
    MODEL_PROPERTY(std::optional<std::string>, assessType, AssessType);
    MODEL_PROPERTY(std::optional<std::string>, assessUrl, AssessUrl);
    MODEL_PROPERTY(nlohmann::json, courseBegDate, CourseBegDate);
};
