/*
 * Reads the model's scores and returns either a refusal text or the filled array, leaving the
 * model unchanged. The branches separate an empty model, one with a single kind of row, and one
 * with both; a refusal ends the work before anything is collected.
 */
#include "app/evaluation/student/EvaluationStudentSubmission.h"

#include <algorithm>

#include "app/evaluation/model/EvaluationStudentModel.h"

namespace {

nlohmann::json idOf(const std::optional<std::string>& id) {
    return id ? nlohmann::json(*id) : nlohmann::json();
}

}  // namespace

EvaluationStudentSubmission EvaluationStudentSubmission::of(const EvaluationStudentModel& model) {
    const auto& items = model.tempList();
    const auto& entries = model.assessList();
    // A null row counts as unrated, so a single null item is enough to make T false.
    const auto scored = [](const auto& row) { return row && row->assessScore() > 0; };
    const bool T = std::all_of(items.begin(), items.end(), scored);
    const bool S = std::any_of(items.begin(), items.end(), scored);
    const bool C = std::any_of(entries.begin(), entries.end(), scored);

    EvaluationStudentSubmission out;
    if (items.empty() && entries.empty()) {
        out.refusal = kNoItems;
    } else if (items.empty()) {
        if (!C) out.refusal = kEvaluateFirst;
    } else if (entries.empty()) {
        if (!T) out.refusal = kOverallFirst;
    } else if (!T) {
        // Items scored 5 and 0 are refused with kFinishOverall if an entry is rated, and with
        // kEvaluateFirst if none is. Items scored 0 and 0 beside a rated entry pass, and the
        // entries then go out alone because T is false.
        if (!C)
            out.refusal = kEvaluateFirst;
        else if (S)
            out.refusal = kFinishOverall;
    }
    if (out.refusal) return out;
    if (T) {
        for (const auto& item : items) {
            if (!item) continue;
            out.contentArray.push_back({{"templateId", idOf(item->id())},
                                        {"assessScore", item->assessScore()},
                                        {"isScore", item->isScore()}});
        }
    }
    if (C) {
        for (const auto& entry : entries) {
            if (!entry) continue;
            out.contentArray.push_back(
                {{"assessId", idOf(entry->id())}, {"assessScore", entry->assessScore()}});
        }
    }
    return out;
}
