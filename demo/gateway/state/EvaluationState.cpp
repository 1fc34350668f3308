/*
 * Serves evaluations and questionnaires by laying kept changes over the demo data at read time.
 * Write handlers store values by id, scores and feedback in the caller's own state, publish states
 * in the state shared by everybody. Read handlers fetch the data's answer afresh and let overlay()
 * copy the kept values into the rows with matching ids, so the data itself never changes. A
 * handler that lacks the data or the arguments it needs returns nothing instead of an answer.
 */
#include "demo/gateway/state/EvaluationState.h"

#include <cmath>

#include "demo/core/DemoData.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

using json = nlohmann::json;

// Maps a template or entry id to its score, with no class in the key; the feedback below is kept
// by class id.
constexpr const char* kScoresKey = "evaluationScores";
constexpr const char* kFeedbackKey = "evaluationFeedback";
// This key and the two after it live in the shared state, so a change by one user shows for others
// too.
constexpr const char* kCoursesKey = "publishedCourseEvaluations";
constexpr const char* kAssessQuestionsKey = "publishedAssessQuestionnaires";
constexpr const char* kQuestionnairesKey = "publishedQuestionnaires";

// Returns a reference into the state, creating an empty object when the key is missing or holds
// another kind of value. Callers can therefore search or assign at once, and a write through the
// reference is a write to the state.
json& evaluationStateObjectAt(json& state, const char* key) {
    auto& value = state[key];
    if (!value.is_object()) value = json::object();
    return value;
}

// The pointer leads into the payload and is valid only as long as the payload is; null means that
// the position doesn't exist.
const json* evaluationStateAt(const json& payload, std::size_t index) {
    return payload.is_array() && payload.size() > index ? &payload[index] : nullptr;
}

std::optional<std::string> evaluationStateTextAt(const json& payload, std::size_t index) {
    const auto* value = evaluationStateAt(payload, index);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

ServiceAnswer success() {
    return ServiceAnswer::withPayload("success");
}

// Each row of the list whose key names a kept value gets it under `field`.
void overlay(json& rows, const char* key, const json& kept, const char* field) {
    // A list absent from the data arrives here as null, because the callers' [] creates it, and is
    // left alone.
    if (!rows.is_array()) return;
    for (auto& row : rows) {
        // Kept values are stored under text ids, so a row with a numeric id can't match and keeps
        // the data's value.
        if (!row.is_object() || !row.contains(key) || !row[key].is_string()) continue;
        const auto found = kept.find(row[key].get<std::string>());
        if (found != kept.end()) row[field] = *found;
    }
}

// [class id, user id]: the data's evaluation with the user's saved scores and text.
std::optional<ServiceAnswer> studentEvaluation(StatefulCall& call) {
    auto evaluation = dataPayloadFor(call, "kib.assess.list");
    if (!evaluation || !evaluation->is_object()) return std::nullopt;
    const auto& scores = evaluationStateObjectAt(call.user, kScoresKey);
    // One map serves both lists because saving files a score under whichever of the two ids the
    // element carries.
    overlay((*evaluation)["tempList"], "id", scores, "assessScore");
    overlay((*evaluation)["assessList"], "id", scores, "assessScore");
    const auto& feedback = evaluationStateObjectAt(call.user, kFeedbackKey);
    if (const auto classId = evaluationStateTextAt(call.payload, 0)) {
        if (const auto found = feedback.find(*classId); found != feedback.end())
            (*evaluation)["feedback"] = *found;
    }
    return ServiceAnswer::withPayload(*evaluation);
}

// [class id, user id, content, feedback]: keeps every score by its template or entry id.
std::optional<ServiceAnswer> saveEvaluation(StatefulCall& call) {
    const auto* content = evaluationStateAt(call.payload, 2);
    if (!content || !content->is_array()) return std::nullopt;
    auto& scores = evaluationStateObjectAt(call.user, kScoresKey);
    for (const auto& element : *content) {
        if (!element.is_object() || !element.contains("assessScore")) continue;
        // An element with templateId "t1", assessId "a1" and score 4 is kept twice, as t1: 4 and
        // a1: 4, so the score is found again whether the data lists it as a template or as an
        // entry. Saving again overwrites the old score.
        for (const char* key : {"templateId", "assessId"}) {
            if (element.contains(key) && element[key].is_string())
                scores[element[key].get<std::string>()] = element["assessScore"];
        }
    }
    const auto classId = evaluationStateTextAt(call.payload, 0);
    const auto feedback = evaluationStateTextAt(call.payload, 3);
    // Empty text is kept too and replaces earlier feedback; only a missing or non-text value
    // leaves it as it was.
    if (classId && feedback) evaluationStateObjectAt(call.user, kFeedbackKey)[*classId] = *feedback;
    return success();
}

// [class id, type, user id]: the data's summary with what has been published or withdrawn.
std::optional<ServiceAnswer> summary(StatefulCall& call) {
    auto summary = dataPayloadFor(call, "kib.assess.searchtraincourseassessall");
    if (!summary || !summary->is_object()) return std::nullopt;
    // Courses match on "id" and questionnaires on "proj_id", and each kind has its own kept map,
    // so equal ids in the two can't mix.
    overlay((*summary)["courseList"], "id", evaluationStateObjectAt(call.shared, kCoursesKey),
            "publishStatus");
    overlay((*summary)["questionList"], "proj_id",
            evaluationStateObjectAt(call.shared, kAssessQuestionsKey), "status");
    return ServiceAnswer::withPayload(*summary);
}

// Keeps the state the call's payload holds at `idAt` and `stateAt`, as `convert` reads it.
template <class Convert>
std::optional<ServiceAnswer> keepState(StatefulCall& call, const char* key, std::size_t idAt,
                                       std::size_t stateAt, Convert convert) {
    // Nothing is stored unless both positions exist and the id is text. For example, with idAt 1
    // and stateAt 2, the payload ["c1", "q1", "1"] keeps 1 under "q1".
    const auto id = evaluationStateTextAt(call.payload, idAt);
    const auto* state = evaluationStateAt(call.payload, stateAt);
    if (!id || !state) return std::nullopt;
    evaluationStateObjectAt(call.shared, key)[*id] = convert(*state);
    return success();
}

// Accepts the number and the text form; anything else, JSON true included, counts as not
// published.
bool isOne(const json& value) {
    return value == 1 || value == "1";
}

std::optional<ServiceAnswer> questionnaires(StatefulCall& call) {
    auto list = dataPayloadFor(call, "kib.questionnare.allquestionnarelist");
    if (!list || !list->is_array()) return std::nullopt;
    overlay(*list, "proj_id", evaluationStateObjectAt(call.shared, kQuestionnairesKey), "status");
    return ServiceAnswer::withPayload(*list);
}

// The whole number under the key, 0 when there is none (or another kind of value).
long wholeNumber(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) return 0;
    // Values outside 1 to 999999 read as 0, which advice() takes as a missing page setting. A
    // number sent as text, such as "20", also gives 0.
    const auto value = found->get<long long>();
    return value > 0 && value < 1'000'000 ? static_cast<long>(value) : 0;
}

// [class id, type, {"page_size", "current_page"}]: that page of the data's advice.
std::optional<ServiceAnswer> advice(StatefulCall& call) {
    auto all = dataPayloadFor(call, "kib.assess.advicelist");
    const auto* page = evaluationStateAt(call.payload, 2);
    if (!all || !all->is_object() || !page || !page->is_object()) return std::nullopt;
    const auto found = all->find("items");
    const json items = found != all->end() ? *found : json::array();
    const long size = wholeNumber(*page, "page_size");
    const long current = wholeNumber(*page, "current_page");
    // Both settings are required here and have no defaults; this check also rules out a division
    // by zero below.
    if (size <= 0 || current <= 0 || !items.is_array()) return std::nullopt;
    json slice = json::array();
    // Pages count from 1: with 45 items and a size of 10, page 5 starts at 40 and holds items 40
    // to 44, and total_page is (45 + 9) / 10 = 5. A page past the end is an empty list with the
    // same totals.
    const auto first = static_cast<std::size_t>((current - 1) * size);
    for (std::size_t i = first; i < items.size() && i < first + static_cast<std::size_t>(size); ++i)
        slice.push_back(items[i]);
    const auto total = static_cast<long>(items.size());
    return ServiceAnswer::withPayload({{"page",
                                        {{"page_size", size},
                                         {"current_page", current},
                                         {"total_size", total},
                                         {"total_page", (total + size - 1) / size}}},
                                       {"items", slice}});
}

}  // namespace

void installEvaluationState(StatefulAnswers& answers) {
    answers.add("kib.assess.list", &studentEvaluation);
    answers.add("kib.assess.saveassessinfo", &saveEvaluation);
    answers.add("kib.assess.searchtraincourseassessall", &summary);
    // The course state is kept as true or false, while the two questionnaire states are kept as 1
    // or 0; overlay() copies the value unchanged, so this choice decides the type that readers
    // receive.
    answers.add("kib.assess.updatecourseassessstatus", [](StatefulCall& call) {
        return keepState(call, kCoursesKey, 0, 1, [](const json& v) { return isOne(v); });
    });
    answers.add("kib.assess.updatetrainquestionnaireinfostatus", [](StatefulCall& call) {
        return keepState(call, kAssessQuestionsKey, 1, 2,
                         [](const json& v) { return isOne(v) ? 1 : 0; });
    });
    answers.add("kib.questionnare.allquestionnarelist", &questionnaires);
    answers.add("kib.questionnare.publishquestionnare", [](StatefulCall& call) {
        return keepState(call, kQuestionnairesKey, 2, 3,
                         [](const json& v) { return isOne(v) ? 1 : 0; });
    });
    answers.add("kib.assess.advicelist", &advice);
}

}  // namespace demo
