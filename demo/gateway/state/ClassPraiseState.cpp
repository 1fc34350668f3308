/*
 * Keeps each user's praise and mark of a class in two maps of that user's state and puts them into
 * later answers. The praise calls and the score call write the maps by class id; the class detail
 * reads both and lays them over the answer of the demo data. Praise calls of a type other than "1"
 * get nullopt here, so they are not answered by these hooks.
 */
#include "demo/gateway/state/ClassPraiseState.h"

#include "demo/gateway/Envelope.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

constexpr const char* kPraisedKey = "classPraise";
constexpr const char* kMarksKey = "classMarks";
constexpr const char* kClassType = "1";

nlohmann::json& classPraiseStateObjectAt(nlohmann::json& user, const char* key) {
    auto& value = user[key];
    // Makes the map on first use, so callers can search or write it without a check of their own;
    // a value of another type is replaced.
    if (!value.is_object()) value = nlohmann::json::object();
    return value;
}

// The class of a class praise call [class id, user id, "1"]; nothing for another kind.
std::optional<std::string> praisedClass(const StatefulCall& call) {
    const auto& p = call.payload;
    // The type must be the text "1"; a number 1 does not match.
    if (!p.is_array() || p.size() < 3 || !p[0].is_string() || p[2] != kClassType)
        return std::nullopt;
    return p[0].get<std::string>();
}

std::optional<ServiceAnswer> query(StatefulCall& call) {
    const auto klass = praisedClass(call);
    if (!klass) return std::nullopt;
    const auto& praised = classPraiseStateObjectAt(call.user, kPraisedKey);
    const auto found = praised.find(*klass);
    // A cancelled praise is stored as false and not erased, so finding the entry is not enough.
    return ServiceAnswer::withPayload(found != praised.end() && *found == true);
}

std::optional<ServiceAnswer> setPraised(StatefulCall& call, bool praised) {
    const auto klass = praisedClass(call);
    if (!klass) return std::nullopt;
    // Sets a flag and touches no count: praising twice leaves true, and the detail adds one at
    // most.
    classPraiseStateObjectAt(call.user, kPraisedKey)[*klass] = praised;
    return ServiceAnswer::withPayload(true);
}

std::optional<ServiceAnswer> score(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 3 || !p[0].is_string() || !p[2].is_number()) {
        return ServiceAnswer::failure(gatewayCode::badBody, gatewayCodeText(gatewayCode::badBody));
    }
    classPraiseStateObjectAt(call.user, kMarksKey)[p[0].get<std::string>()] = p[2];
    return ServiceAnswer::withPayload({{"result", "SUCCESS"}, {"score", p[2]}});
}

// [class id, period id, user id, update]: the class as the data has it, with the user's mark and
// their praise counted, so that the detail says what the user did after they leave and come back.
std::optional<ServiceAnswer> praisedClassDetail(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.empty() || !p[0].is_string()) return std::nullopt;
    auto found = dataPayloadFor(call, "training.queryinfobystudent");
    if (!found || !found->is_object()) return std::nullopt;
    const auto klass = p[0].get<std::string>();
    const auto& praised = classPraiseStateObjectAt(call.user, kPraisedKey);
    if (const auto mine = praised.find(klass); mine != praised.end() && *mine == true) {
        // The user's own praise is added when the detail is read: a seeded 12 becomes 13, and a
        // missing or non-numeric praiseNum becomes 1.
        const auto& seeded = found->value("praiseNum", nlohmann::json(0));
        (*found)["praiseNum"] = (seeded.is_number() ? seeded.get<long long>() : 0) + 1;
    }
    const auto& marks = classPraiseStateObjectAt(call.user, kMarksKey);
    // Without a mark the data's own score, if it has one, stays.
    if (const auto mark = marks.find(klass); mark != marks.end()) (*found)["score"] = *mark;
    return ServiceAnswer::withPayload(*found);
}

}  // namespace

void installClassPraiseState(StatefulAnswers& answers) {
    answers.add("training.praise.querypraise", &query);
    answers.add("training.praise.addtopraise",
                [](StatefulCall& call) { return setPraised(call, true); });
    answers.add("training.praise.canclepraise",
                [](StatefulCall& call) { return setPraised(call, false); });
    answers.add("training.score", &score);
    answers.add("training.queryinfobystudent", &praisedClassDetail);
}

}  // namespace demo
