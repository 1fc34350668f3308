#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class EvaluationStudentModel;

// What "发表评估" makes of the shared model. Three facts decide it: T, every template item has a
// score (true for no items); S, some item has one; C, some entry of the model has one. The
// content array carries the template items when T and every entry when C (unrated ones with 0).
// An item or entry without an id, or an item without "isScore", sends JSON null there.
class EvaluationStudentSubmission {
  public:
    static constexpr const char* kNoItems = "没有评估项";
    static constexpr const char* kEvaluateFirst = "请先进行评估";
    static constexpr const char* kOverallFirst = "请先进行整体满意度评估";
    static constexpr const char* kFinishOverall = "请完成整体满意度评估";

    // Nothing to send: the overlay's text.
    std::optional<std::string> refusal;
    nlohmann::json contentArray = nlohmann::json::array();

    static EvaluationStudentSubmission of(const EvaluationStudentModel& model);
};
