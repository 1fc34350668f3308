/*
 * Hands out the demo's messages in batches and remembers which subscriptions a user has joined.
 * Both facts sit in one object in the caller's state: a count of messages already delivered, which
 * each timeline poll moves forward, and a list of joined ids. Joining adds to that list, and the
 * subscription detail and list handlers read it to adjust the data's answer.
 */
#include "demo/gateway/state/MessageState.h"

#include <algorithm>

#include "demo/core/DemoData.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

constexpr const char* kMessageStateKey = "messages";
constexpr long long kMostAtOnce = 10;

nlohmann::json& messageStateStateOf(StatefulCall& call) {
    auto& state = call.user[kMessageStateKey];
    if (!state.is_object()) state = nlohmann::json::object();
    return state;
}

long long pollLimit(const nlohmann::json& payload) {
    if (!payload.is_array() || payload.empty() || !payload[0].is_object()) return kMostAtOnce;
    const auto limit = payload[0].value("l", kMostAtOnce);
    // A requested limit of 50 becomes 10 and 0 becomes 1, so a poll can always move forward while
    // messages remain.
    return std::clamp<long long>(limit, 1, kMostAtOnce);
}

std::optional<ServiceAnswer> timeline(StatefulCall& call) {
    auto payload = dataPayloadFor(call, "upns.timeline.find");
    if (!payload || !payload->is_object()) return std::nullopt;
    auto& state = messageStateStateOf(call);
    const long long delivered = state.value("delivered", 0LL);
    const auto all = payload->value("m", nlohmann::json::array());
    auto page = nlohmann::json::array();
    const long long limit = pollLimit(call.payload);
    // The count doubles as the index of the next message. With 25 messages and a limit of 10,
    // successive polls return 10, 10, 5 and then none.
    for (long long i = delivered; all.is_array() && i < static_cast<long long>(all.size()) &&
                                  static_cast<long long>(page.size()) < limit;
         ++i) {
        page.push_back(all[static_cast<std::size_t>(i)]);
    }
    // Polling changes state: a message counts as delivered once it is put in an answer, and later
    // polls don't repeat it.
    state["delivered"] = delivered + static_cast<long long>(page.size());
    (*payload)["m"] = std::move(page);
    (*payload)["u"] = call.call.userId;
    return ServiceAnswer::withPayload(std::move(*payload));
}

bool joined(StatefulCall& call, const std::string& subscribeId) {
    // Reading the key creates it as null before the first join, hence the array check.
    const auto& list = messageStateStateOf(call)["joined"];
    return list.is_array() && std::find(list.begin(), list.end(), subscribeId) != list.end();
}

std::string firstText(const nlohmann::json& payload) {
    if (!payload.is_array() || payload.empty() || !payload[0].is_string()) return "";
    return payload[0].get<std::string>();
}

std::optional<ServiceAnswer> join(StatefulCall& call) {
    const auto id = firstText(call.payload);
    if (id.empty()) return ServiceAnswer::failure(10005, "no subscription id");
    // push_back turns that null into an array on the first join. The check keeps each id in the
    // list once, and joining again still reports success.
    if (!joined(call, id)) messageStateStateOf(call)["joined"].push_back(id);
    return ServiceAnswer::withPayload("success");
}

std::optional<ServiceAnswer> information(StatefulCall& call) {
    auto payload = dataPayloadFor(call, "kib.subscribe.get_subscribe_by_id");
    if (!payload || !payload->is_object()) return std::nullopt;
    // Only ever raises the status to true; for an id that isn't joined, the data's own value
    // stays.
    if (joined(call, firstText(call.payload))) (*payload)["status"] = true;
    return ServiceAnswer::withPayload(std::move(*payload));
}

std::optional<ServiceAnswer> subscriptions(StatefulCall& call) {
    auto payload = dataPayloadFor(call, "kib.subscribe.subscribe_list");
    const auto& list = messageStateStateOf(call)["joined"];
    // Until the user's first join there is no array, so this handler gives no answer of its own.
    if (!payload || !payload->is_array() || !list.is_array()) return std::nullopt;
    for (const auto& id : list) {
        const bool listed = std::any_of(payload->begin(), payload->end(), [&](const auto& row) {
            return row.is_object() && row.value("subscribeId", "") == id;
        });
        // A subscription the data already lists keeps its row as it is, which avoids a duplicate.
        if (listed) continue;
        auto file = call.data.readJson("services", "kib.subscribe.get_subscribe_by_id.json");
        // Looks up the joined id as if the detail service had been called with [id]; an id without
        // an object as its answer is left out of the list rather than failing the call.
        auto answer = answerFromData(file.value, nlohmann::json::array({id}));
        if (!answer || !answer->payload.is_object()) continue;
        auto row = answer->payload;
        row["status"] = true;
        row["unreadNum"] = 0;
        payload->push_back(std::move(row));
    }
    return ServiceAnswer::withPayload(std::move(*payload));
}

}  // namespace

void installMessageState(StatefulAnswers& answers) {
    answers.add("upns.timeline.find", timeline);
    answers.add("kib.subscribe.join_subscribe", join);
    answers.add("kib.subscribe.get_subscribe_by_id", information);
    answers.add("kib.subscribe.subscribe_list", subscriptions);
}

}  // namespace demo
