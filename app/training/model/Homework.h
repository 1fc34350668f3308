#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// Where a homework stands for the trainee.
enum class HomeworkStatus : unsigned { notSubmitted = 0, submitted = 1, reviewed = 2 };

// One homework of a face-to-face class. Its period is begDate to endDate in milliseconds since
// 1970; score is missing until the teacher has given one.
class Homework : public KibJsonObject {
  public:
    // The status of a "status" text: "0" not submitted, "1" or "2" submitted, "3" reviewed.
    // Nothing for any other value, a number included.
    static std::optional<HomeworkStatus> statusOf(const nlohmann::json& status);

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, jobId, JobId);
    MODEL_PROPERTY(nlohmann::json, jobTitle, JobTitle);
    // The description, as HTML.
    MODEL_PROPERTY(nlohmann::json, jobDesc, JobDesc);
    MODEL_PROPERTY(nlohmann::json, begDate, BegDate);
    MODEL_PROPERTY(nlohmann::json, endDate, EndDate);
    MODEL_PROPERTY(nlohmann::json, score, Score);
    // A status the server gives in no known form leaves the one before (not submitted at first).
    MODEL_PROPERTY(HomeworkStatus, status, Status);
    // The teacher's remark.
    MODEL_PROPERTY(nlohmann::json, remark, Remark);
};
