#include "demo/gateway/state/CommunityState.h"

#include <algorithm>
#include <string>

#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/CommunityTopics.h"

namespace demo {

namespace {

using json = nlohmann::json;

constexpr const char* kKey = "community";
constexpr long long kDefaultPageSize = 20;
constexpr long long kNotDeletable = 96201;
constexpr long long kNoTopic = 96202;

std::string textAt(const json& payload, std::size_t index) {
    if (!payload.is_array() || index >= payload.size()) return "";
    const auto& value = payload[index];
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    return "";
}

bool flagAt(const json& payload, std::size_t index) {
    return payload.is_array() && index < payload.size() && payload[index].is_boolean() &&
           payload[index].get<bool>();
}

long long numberIn(const json& record, const char* key, long long fallback) {
    if (!record.is_object() || !record.contains(key)) return fallback;
    const auto& value = record[key];
    long long number = fallback;
    if (value.is_number()) number = static_cast<long long>(value.get<double>());
    if (value.is_string()) number = std::atoll(value.get<std::string>().c_str());
    return number > 0 ? number : fallback;
}

// This user's changes: {"voted": {id: bool}, "collected": {id: bool}, "deleted": {id: true},
// "plays": {resourceId: count}}.
json& changesOf(StatefulCall& call) {
    auto& mine = call.user[kKey];
    for (const char* part : {"voted", "collected", "deleted", "plays"}) {
        if (!mine.contains(part)) mine[part] = json::object();
    }
    return mine;
}

long long counted(const json& topic, const char* key) {
    return topic.contains(key) && topic[key].is_number() ? topic[key].get<long long>() : 0;
}

// One flag and its count as this user has changed them: the count moves only with the flag.
void applyFlag(json& topic, const json& changes, const char* flag, const char* count) {
    const auto id = topic["topicId"].get<std::string>();
    if (!changes.contains(id)) return;
    const bool was = topic[flag].get<bool>();
    const bool now = changes[id].get<bool>();
    topic[flag] = now;
    topic[count] = std::max<long long>(0, counted(topic, count) + (now ? 1 : 0) - (was ? 1 : 0));
}

void applyPlays(json& topic, const json& plays) {
    for (auto& attachment : topic["attachments"]) {
        const auto id = attachment.value("resourceId", "");
        if (!plays.contains(id) || !attachment.contains("clickCount")) continue;
        const long long seeded = std::atoll(attachment["clickCount"].get<std::string>().c_str());
        attachment["clickCount"] = std::to_string(seeded + plays[id].get<long long>());
    }
}

// The circle's topics as this user sees them now, deletions left out.
json topicsFor(StatefulCall& call, const std::string& circleId) {
    auto& changes = changesOf(call);
    json seen = json::array();
    for (auto topic : CommunityTopics::topicsOf(circleId)) {
        const auto id = topic["topicId"].get<std::string>();
        if (changes["deleted"].contains(id)) continue;
        applyFlag(topic, changes["voted"], "voted", "voteCount");
        applyFlag(topic, changes["collected"], "collected", "collectCount");
        applyPlays(topic, changes["plays"]);
        topic["canDelete"] = topic["creator"]["userId"] == call.call.userId;
        seen.push_back(std::move(topic));
    }
    return seen;
}

ServiceAnswer paged(const json& topics, const json& pageRecord) {
    const long long size = numberIn(pageRecord, "page_size", kDefaultPageSize);
    const long long current = numberIn(pageRecord, "current_page", 1);
    const long long total = static_cast<long long>(topics.size());
    json items = json::array();
    for (long long i = (current - 1) * size; i < std::min(total, current * size); ++i) {
        items.push_back(topics[static_cast<std::size_t>(i)]);
    }
    return ServiceAnswer::withPayload({{"page",
                                        {{"page_size", size},
                                         {"current_page", current},
                                         {"total_size", total},
                                         {"total_page", (total + size - 1) / size}}},
                                       {"items", items}});
}

json pageRecordAt(const json& payload, std::size_t index) {
    return payload.is_array() && index < payload.size() ? payload[index] : json();
}

// [user, circle, category, featured, pushed, sort, filter time, page]
std::optional<ServiceAnswer> topicList(StatefulCall& call) {
    const auto category = textAt(call.payload, 2);
    const bool featured = flagAt(call.payload, 3);
    const bool pushed = flagAt(call.payload, 4);
    json chosen = json::array();
    for (auto& topic : topicsFor(call, textAt(call.payload, 1))) {
        if (!category.empty() && topic["categoryId"] != category) continue;
        if ((featured || pushed) && !topic["isGreat"].get<bool>()) continue;
        chosen.push_back(std::move(topic));
    }
    return paged(chosen, pageRecordAt(call.payload, 7));
}

bool holds(const json& topic, const char* key, const std::string& keyword) {
    return topic.contains(key) && topic[key].is_string() &&
           topic[key].get<std::string>().find(keyword) != std::string::npos;
}

// [user, circle, category, "2", keyword, page]: the keyword as written, never a pattern.
std::optional<ServiceAnswer> search(StatefulCall& call) {
    const auto category = textAt(call.payload, 2);
    const auto keyword = textAt(call.payload, 4);
    json found = json::array();
    for (auto& topic : topicsFor(call, textAt(call.payload, 1))) {
        if (!category.empty() && topic["categoryId"] != category) continue;
        if (keyword.empty()) continue;
        if (holds(topic, "topicTitle", keyword) || holds(topic, "content", keyword))
            found.push_back(std::move(topic));
    }
    return paged(found, pageRecordAt(call.payload, 5));
}

std::optional<ServiceAnswer> categories(StatefulCall& call) {
    return ServiceAnswer::withPayload(
        {{"items", CommunityTopics::categoriesOf(textAt(call.payload, 0))}});
}

// The converting video has no address yet; other videos answer from the demo data.
std::optional<ServiceAnswer> resourceInfo(StatefulCall& call) {
    if (textAt(call.payload, 0) != CommunityTopics::kConvertingVideoId) return std::nullopt;
    return ServiceAnswer::withPayload({{"resourceId", CommunityTopics::kConvertingVideoId},
                                       {"extension", {{"attributes", {{"resolution", "[]"}}}}}});
}

bool topicExists(StatefulCall& call, const std::string& topicId) {
    for (const char* circle : {"c1001", "c2001"}) {
        for (const auto& topic : topicsFor(call, circle))
            if (topic["topicId"] == topicId) return true;
    }
    return false;
}

AnswerHook setting(const char* part, bool value) {
    return [part, value](StatefulCall& call) -> std::optional<ServiceAnswer> {
        const auto topicId = textAt(call.payload, 1);
        if (!topicExists(call, topicId)) return ServiceAnswer::failure(kNoTopic, "话题不存在");
        changesOf(call)[part][topicId] = value;
        return ServiceAnswer::withPayload(nullptr);
    };
}

// [topicId]: only the topic's creator may delete it.
std::optional<ServiceAnswer> deleteTopic(StatefulCall& call) {
    const auto topicId = textAt(call.payload, 0);
    for (const char* circle : {"c1001", "c2001"}) {
        for (const auto& topic : topicsFor(call, circle)) {
            if (topic["topicId"] != topicId) continue;
            if (!topic["canDelete"].get<bool>())
                return ServiceAnswer::failure(kNotDeletable, "无权删除该话题");
            changesOf(call)["deleted"][topicId] = true;
            return ServiceAnswer::withPayload("1");
        }
    }
    return ServiceAnswer::failure(kNoTopic, "话题不存在");
}

// [resourceId]: one play of a stored voice clip.
std::optional<ServiceAnswer> attachmentClick(StatefulCall& call) {
    auto& plays = changesOf(call)["plays"];
    const auto id = textAt(call.payload, 0);
    plays[id] = plays.value(id, 0LL) + 1;
    return ServiceAnswer::withPayload(nullptr);
}

}  // namespace

void installCommunityState(StatefulAnswers& answers) {
    answers.add("kib.v2.topic.topiclist", topicList);
    answers.add("kib.v2.topic.searchbywords_nocount", search);
    answers.add("kib.v2.topic.categorylist", categories);
    answers.add("resource.info.getbyid", resourceInfo);
    answers.add("kib.v2.topic.vote_on_date", setting("voted", true));
    answers.add("kib.v2.topic.devote_on_date", setting("voted", false));
    answers.add("kib.v2.topic.collect_on_date", setting("collected", true));
    answers.add("kib.v2.topic.decollect_on_date", setting("collected", false));
    answers.add("kib.v2.topic.deltopic", deleteTopic);
    answers.add("kib.v2.topic.attclick", attachmentClick);
}

}  // namespace demo
