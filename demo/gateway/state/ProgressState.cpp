/*
 * Stores the learning records a user sends under that user's own state and gives them back by
 * resource. Both calls reach the same object through recordsOf, keyed by the record's
 * "resource_id": sync writes there and find reads. A lookup that cannot name a resource or finds
 * none returns no answer of its own.
 */
#include "demo/gateway/state/ProgressState.h"

#include "demo/gateway/Envelope.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

constexpr const char* kProgressStateKey = "learnProgress";

nlohmann::json& recordsOf(nlohmann::json& user) {
    auto& records = user[kProgressStateKey];
    if (!records.is_object()) records = nlohmann::json::object();
    return records;
}

std::optional<ServiceAnswer> sync(StatefulCall& call) {
    if (!call.payload.is_array()) {
        return ServiceAnswer::failure(gatewayCode::badBody, gatewayCodeText(gatewayCode::badBody));
    }
    // A record replaces the stored one whole, so fields missing from the later record are gone.
    // When two records in one call share an id, the last one stays.
    for (const auto& record : call.payload) {
        if (!record.is_object()) continue;
        const auto id = record.find("resource_id");
        // A record without a resource cannot be read back by anyone; it is taken and dropped.
        if (id == record.end() || !id->is_string() || id->get<std::string>().empty()) continue;
        recordsOf(call.user)[id->get<std::string>()] = record;
    }
    return ServiceAnswer::withPayload(nullptr);
}

std::optional<ServiceAnswer> find(StatefulCall& call) {
    if (!call.payload.is_array() || call.payload.size() < 2 || !call.payload[1].is_string()) {
        return std::nullopt;
    }
    const auto& records = recordsOf(call.user);
    const auto found = records.find(call.payload[1].get<std::string>());
    if (found == records.end()) return std::nullopt;
    return ServiceAnswer::withPayload(*found);
}

}  // namespace

void installProgressState(StatefulAnswers& answers) {
    answers.add("learn.progress.sync", &sync);
    answers.add("learn.progress.findbyuserandresourceid", &find);
}

}  // namespace demo
