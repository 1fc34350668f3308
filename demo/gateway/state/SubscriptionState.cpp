/*
 * Lays a user's praise, collections and comments over the subscription articles of the demo data.
 * The lists of article ids behind praise and collect live in the user's state, while comments live
 * in the shared state, so those written by one user are read by the others. The toggle and reply
 * calls only write these; article and comments fetch the data's payload on each call and add the
 * stored state to that copy. The data itself is therefore not changed.
 */
#include "demo/gateway/state/SubscriptionState.h"

#include <algorithm>

#include "demo/core/DemoData.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

constexpr const char* kSubscriptionStateKey = "subscriptionArticles";
constexpr const char* kComments = "articleComments";
constexpr std::size_t kCommentPage = 20;

nlohmann::json& subscriptionStateStateOf(StatefulCall& call) {
    auto& state = call.user[kSubscriptionStateKey];
    if (!state.is_object()) state = nlohmann::json::object();
    return state;
}

std::string subscriptionStateTextAt(const nlohmann::json& payload, std::size_t index) {
    if (!payload.is_array() || payload.size() <= index || !payload[index].is_string()) return "";
    return payload[index].get<std::string>();
}

bool subscriptionStateHolds(const nlohmann::json& list, const std::string& id) {
    return list.is_array() && std::find(list.begin(), list.end(), id) != list.end();
}

// Praise or collect ("voted", "collected"): true when the call changes the user's state.
AnswerHook toggle(const char* field, bool on) {
    // The returned hook keeps the field pointer, not a copy of its text, so the name passed in
    // must outlive the hook; string literals do.
    return [field, on](StatefulCall& call) -> std::optional<ServiceAnswer> {
        const auto id = subscriptionStateTextAt(call.payload, 1);
        if (id.empty()) return ServiceAnswer::failure(10005, "no article id");
        auto& list = subscriptionStateStateOf(call)[field];
        if (!list.is_array()) list = nlohmann::json::array();
        // One comparison covers both directions: adding an id already held and removing one not
        // held both answer false and leave the list alone. This also keeps each id in the list at
        // most once.
        if (subscriptionStateHolds(list, id) == on) return ServiceAnswer::withPayload(false);
        if (on) {
            list.push_back(id);
        } else {
            list.erase(std::remove(list.begin(), list.end(), id), list.end());
        }
        return ServiceAnswer::withPayload(true);
    };
}

// A missing or non-numeric count reads as 0, so the sums in article still work on a sparse record.
long long number(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<long long>() : 0;
}

// The result is a reference, so the empty case needs a static array that outlives the call.
const nlohmann::json& commentsOf(StatefulCall& call, const std::string& id) {
    static const nlohmann::json none = nlohmann::json::array();
    const auto& all = call.shared[kComments];
    if (!all.is_object() || !all.contains(id)) return none;
    return all[id];
}

std::optional<ServiceAnswer> article(StatefulCall& call) {
    auto payload = dataPayloadFor(call, "kib.subscribe.get_article_by_id");
    if (!payload || !payload->is_object()) return std::nullopt;
    const auto id = subscriptionStateTextAt(call.payload, 0);
    auto& state = subscriptionStateStateOf(call);
    for (const auto& [field, count] :
         {std::pair{"voted", "voteCount"}, std::pair{"collected", "collectCount"}}) {
        // The user's list decides the flag, and the count moves by one only where that differs
        // from the data. With "voted" false and "voteCount" 5 in the data, a user who praised the
        // article reads true and 6, on every repeat of the call, as the sum starts from the data
        // again.
        const bool now = subscriptionStateHolds(state[field], id);
        if (now == payload->value(field, false)) continue;
        (*payload)[field] = now;
        (*payload)[count] = number(*payload, count) + (now ? 1 : -1);
    }
    (*payload)["reviewCount"] =
        number(*payload, "reviewCount") + static_cast<long long>(commentsOf(call, id).size());
    return ServiceAnswer::withPayload(std::move(*payload));
}

std::optional<ServiceAnswer> reply(StatefulCall& call) {
    const auto id = subscriptionStateTextAt(call.payload, 1);
    if (id.empty()) return ServiceAnswer::failure(10005, "no article id");
    auto& all = call.shared[kComments];
    if (!all.is_object()) all = nlohmann::json::object();
    // The number in the id is the count before this comment plus one, so the first comment on
    // article "a" gets "rv-a-1". No call here removes comments, so numbers do not repeat within an
    // article.
    all[id].push_back({{"topicId", "rv-" + id + "-" + std::to_string(all[id].size() + 1)},
                       {"content", subscriptionStateTextAt(call.payload, 2)},
                       {"createdTime", static_cast<long long>(call.now * 1000)},
                       {"creator", {{"userId", call.call.userId}, {"name", call.call.userId}}}});
    return ServiceAnswer::withPayload("success");
}

// The data's comments and those written since, twenty a page.
std::optional<ServiceAnswer> comments(StatefulCall& call) {
    auto payload = dataPayloadFor(call, "kib.subscribe.replylist");
    if (!payload || !payload->is_object()) return std::nullopt;
    auto items = payload->value("items", nlohmann::json::array());
    for (const auto& kept : commentsOf(call, subscriptionStateTextAt(call.payload, 1)))
        items.push_back(kept);
    // Without a usable page record the first page is given, and numbers below 1 are raised to 1,
    // which keeps the subtraction below from going negative.
    long long current = 1;
    if (call.payload.is_array() && call.payload.size() > 2 && call.payload[2].is_object()) {
        const auto& page = call.payload[2];
        if (page.contains("current_page") && page["current_page"].is_number()) {
            current = std::max<long long>(1, page["current_page"].get<long long>());
        }
    }
    // Both ends are clamped to the list. With 45 comments, page 3 runs from 40 to 45, and page 4
    // starts at 45 and is empty.
    const auto from = std::min(items.size(), static_cast<std::size_t>(current - 1) * kCommentPage);
    const auto to = std::min(items.size(), from + kCommentPage);
    auto page = nlohmann::json::array();
    for (auto i = from; i < to; ++i) page.push_back(items[i]);
    (*payload)["items"] = std::move(page);
    (*payload)["page"] = {
        {"page_size", kCommentPage}, {"current_page", current}, {"total_size", items.size()}};
    return ServiceAnswer::withPayload(std::move(*payload));
}

}  // namespace

// Each pair of opposite calls must name the same field, since they add to and remove from one list
// that article reads under that name.
void installSubscriptionState(StatefulAnswers& answers) {
    answers.add("kib.subscribe.vote_on_date", toggle("voted", true));
    answers.add("kib.subscribe.devote_on_date", toggle("voted", false));
    answers.add("kib.subscribe.collect_on_date", toggle("collected", true));
    answers.add("kib.subscribe.decollect_on_date", toggle("collected", false));
    answers.add("kib.subscribe.get_article_by_id", article);
    answers.add("kib.subscribe.reply", reply);
    answers.add("kib.subscribe.replylist", comments);
}

}  // namespace demo
