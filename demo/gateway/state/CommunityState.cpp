#include "demo/gateway/state/CommunityState.h"

#include <algorithm>
#include <string>
#include <vector>

#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/CommunityTopics.h"
#include "demo/gateway/state/TopicReviewState.h"

namespace demo {

namespace {

using json = nlohmann::json;

constexpr const char* kCommunityStateKey = "community";
constexpr long long kCommunityStateDefaultPageSize = 20;
constexpr long long kNotDeletable = 96201;
constexpr long long kNoTopic = 96202;
constexpr long long kBadTopic = 96203;
constexpr double kCommunityStateDay = 86400;

std::string communityStateTextAt(const json& payload, std::size_t index) {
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

long long communityStateNumberIn(const json& record, const char* key, long long fallback) {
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
    auto& mine = call.user[kCommunityStateKey];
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

// The topics posted during the run, by circle, newest first; every user sees them.
json& postedIn(StatefulCall& call, const std::string& circleId) {
    auto& posted = call.shared[kCommunityStateKey]["posted"];
    if (!posted.contains(circleId)) posted[circleId] = json::array();
    return posted[circleId];
}

// The circle's topics as this user sees them now, deletions left out.
// The topic as the caller sees it now, null once deleted.
json seenBy(StatefulCall& call, json topic) {
    auto& changes = changesOf(call);
    if (changes["deleted"].contains(topic["topicId"].get<std::string>())) return nullptr;
    applyFlag(topic, changes["voted"], "voted", "voteCount");
    applyFlag(topic, changes["collected"], "collected", "collectCount");
    applyPlays(topic, changes["plays"]);
    topic["canDelete"] = topic["creator"]["userId"] == call.call.userId;
    return topic;
}

json topicsFor(StatefulCall& call, const std::string& circleId) {
    json all = postedIn(call, circleId);
    for (auto& topic : CommunityTopics::topicsOf(circleId)) all.push_back(std::move(topic));
    json seen = json::array();
    for (auto& topic : all) {
        auto shown = seenBy(call, std::move(topic));
        if (!shown.is_null()) seen.push_back(std::move(shown));
    }
    return seen;
}

// A list row counts the reviews the topic's detail counts (from the seeded count the row has).
void countReviews(StatefulCall& call, json& topic) {
    const auto reviews = topicReviewCount(call, topic);
    topic["reviewCount"] = reviews;
}

ServiceAnswer paged(const json& topics, const json& pageRecord) {
    const long long size =
        communityStateNumberIn(pageRecord, "page_size", kCommunityStateDefaultPageSize);
    const long long current = communityStateNumberIn(pageRecord, "current_page", 1);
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

// The filter times "1", "2" and "3": the last 7 days, 30 days and 3 months before the demo
// clock, in seconds; any other text keeps every topic.
std::optional<double> filterSpan(const std::string& filterTime) {
    if (filterTime == "1") return 7 * kCommunityStateDay;
    if (filterTime == "2") return 30 * kCommunityStateDay;
    if (filterTime == "3") return 90 * kCommunityStateDay;
    return std::nullopt;
}

// The sort types "3" (most praised first) and "4" (most collected first); ties and any other
// sort keep the server's order.
void sortTopics(json& topics, const std::string& sortType) {
    const char* key = sortType == "3" ? "voteCount" : sortType == "4" ? "collectCount" : nullptr;
    if (!key) return;
    std::vector<json> rows(topics.begin(), topics.end());
    std::stable_sort(rows.begin(), rows.end(), [key](const json& a, const json& b) {
        return counted(a, key) > counted(b, key);
    });
    topics = json(rows);
}

// [user, circle, category, featured, pushed, sort, filter time, page]: the pushed flag keeps the
// topics pushed to the class's members.
std::optional<ServiceAnswer> communityStateTopicList(StatefulCall& call) {
    const auto category = communityStateTextAt(call.payload, 2);
    const bool featured = flagAt(call.payload, 3);
    const bool pushed = flagAt(call.payload, 4);
    const auto span = filterSpan(communityStateTextAt(call.payload, 6));
    json chosen = json::array();
    for (auto& topic : topicsFor(call, communityStateTextAt(call.payload, 1))) {
        if (!category.empty() && topic["categoryId"] != category) continue;
        if (featured && !topic["isGreat"].get<bool>()) continue;
        if (pushed && !CommunityTopics::isPushed(topic)) continue;
        const double created = counted(topic, "createdTime") / 1000.0;
        if (span && created < call.now - *span) continue;
        countReviews(call, topic);
        chosen.push_back(std::move(topic));
    }
    sortTopics(chosen, communityStateTextAt(call.payload, 5));
    return paged(chosen, pageRecordAt(call.payload, 7));
}

// A posted dictionary's values without its nulls, at any depth.
json withoutNulls(const json& value) {
    if (value.is_array()) {
        json kept = json::array();
        for (const auto& item : value) kept.push_back(withoutNulls(item));
        return kept;
    }
    if (!value.is_object()) return value;
    json kept = json::object();
    for (const auto& item : value.items())
        if (!item.value().is_null()) kept[item.key()] = withoutNulls(item.value());
    return kept;
}

std::string categoryName(const std::string& circleId, const std::string& categoryId) {
    for (const auto& category : CommunityTopics::categoriesOf(circleId))
        if (category["categoryId"] == categoryId)
            return category["categoryName"].get<std::string>();
    return "";
}

// [user, circle, category, topic]: the topic stays first in its circle for the run, as its
// poster in the circle and category the call names, its attachments as uploaded and its
// "isPost" as sent.
std::optional<ServiceAnswer> postTopic(StatefulCall& call) {
    if (!call.payload.is_array() || call.payload.size() < 4 || !call.payload[3].is_object())
        return ServiceAnswer::failure(kBadTopic, "话题内容有误");
    const auto circleId = communityStateTextAt(call.payload, 1);
    const auto categoryId = communityStateTextAt(call.payload, 2);
    auto& posted = postedIn(call, circleId);
    json topic = withoutNulls(call.payload[3]);
    std::size_t count = 0;
    for (const auto& circle : call.shared[kCommunityStateKey]["posted"]) count += circle.size();
    const auto id = "zt" + std::to_string(9001 + count);
    json attachments = topic.value("attachments", json::array());
    if (!attachments.is_array()) attachments = json::array();
    for (auto& attachment : attachments)
        if (attachment.is_object() && attachment.value("attachmentType", "") == "audio")
            attachment["clickCount"] = "0";
    const auto name = categoryName(circleId, categoryId);
    topic.update({{"topicId", id},
                  {"trainingId", circleId},
                  {"categoryId", categoryId},
                  {"topicCategory", name},
                  {"forumId", categoryId},
                  {"forumName", name},
                  {"creator", CommunityTopics::creatorOf(call.call.userId)},
                  {"attachments", attachments},
                  {"hasAttachment", !attachments.empty()},
                  {"voteCount", 0},
                  {"voted", false},
                  {"collectCount", 0},
                  {"collected", false},
                  {"reviewCount", 0},
                  {"clickCount", 0},
                  {"isGreat", false}});
    // The poster's flag stands as sent (the broadcast board's posts say true); none is false.
    if (!topic.contains("isPost")) topic["isPost"] = false;
    if (!topic.contains("createdTime") || !topic["createdTime"].is_number())
        topic["createdTime"] = static_cast<long long>(call.now * 1000);
    if (!topic.contains("topicType")) topic["topicType"] = "01";
    posted.insert(posted.begin(), topic);
    return ServiceAnswer::withPayload(id);
}

// [user, class, topic]: a class board topic, first on its board ("99" when the topic says it
// is a post, else the forum "96") for every user, in the class boards' posted list, with a
// fresh id, the demo clock's time and the caller as its creator.
std::optional<ServiceAnswer> postBoardTopic(StatefulCall& call) {
    if (!call.payload.is_array() || call.payload.size() < 3 || !call.payload[2].is_object())
        return ServiceAnswer::failure(kBadTopic, "话题内容有误");
    json topic = withoutNulls(call.payload[2]);
    const std::string board = topic.value("isPost", false) == true ? "99" : "96";
    auto& boards = call.shared["classBoards"];
    auto& count = boards["postedCount"];
    count = count.is_number() ? count.get<long long>() + 1 : 1;
    const auto id = "t9" + std::to_string(count.get<long long>());
    topic.update({{"topicId", id},
                  {"topicType", board},
                  {"createdTime", static_cast<long long>(call.now * 1000)},
                  {"creator", CommunityTopics::creatorOf(call.call.userId)},
                  {"voteCount", 0},
                  {"voted", false},
                  {"reviewCount", 0}});
    auto& posted = boards["posted"][communityStateTextAt(call.payload, 1) + "/" + board];
    if (!posted.is_array()) posted = json::array();
    posted.insert(posted.begin(), topic);
    return ServiceAnswer::withPayload(id);
}

bool holds(const json& topic, const char* key, const std::string& keyword) {
    return topic.contains(key) && topic[key].is_string() &&
           topic[key].get<std::string>().find(keyword) != std::string::npos;
}

// [user, circle, category, "2", keyword, page]: the keyword as written, never a pattern.
std::optional<ServiceAnswer> search(StatefulCall& call) {
    const auto category = communityStateTextAt(call.payload, 2);
    const auto keyword = communityStateTextAt(call.payload, 4);
    json found = json::array();
    for (auto& topic : topicsFor(call, communityStateTextAt(call.payload, 1))) {
        if (!category.empty() && topic["categoryId"] != category) continue;
        if (keyword.empty()) continue;
        if (!holds(topic, "topicTitle", keyword) && !holds(topic, "content", keyword)) continue;
        countReviews(call, topic);
        found.push_back(std::move(topic));
    }
    return paged(found, pageRecordAt(call.payload, 5));
}

std::optional<ServiceAnswer> categories(StatefulCall& call) {
    return ServiceAnswer::withPayload(
        {{"items", CommunityTopics::categoriesOf(communityStateTextAt(call.payload, 0))}});
}

// The converting video has no address yet; other videos answer from the demo data.
std::optional<ServiceAnswer> resourceInfo(StatefulCall& call) {
    if (communityStateTextAt(call.payload, 0) != CommunityTopics::kConvertingVideoId)
        return std::nullopt;
    return ServiceAnswer::withPayload({{"resourceId", CommunityTopics::kConvertingVideoId},
                                       {"extension", {{"attributes", {{"resolution", "[]"}}}}}});
}

bool topicExists(StatefulCall& call, const std::string& topicId) {
    return !communityTopicFor(call, topicId).is_null();
}

AnswerHook setting(const char* part, bool value) {
    return [part, value](StatefulCall& call) -> std::optional<ServiceAnswer> {
        const auto topicId = communityStateTextAt(call.payload, 1);
        if (!topicExists(call, topicId)) return ServiceAnswer::failure(kNoTopic, "话题不存在");
        changesOf(call)[part][topicId] = value;
        return ServiceAnswer::withPayload(nullptr);
    };
}

// [topicId]: only the topic's creator may delete it.
std::optional<ServiceAnswer> deleteTopic(StatefulCall& call) {
    const auto topicId = communityStateTextAt(call.payload, 0);
    for (const auto& topic : communityTopicsFor(call)) {
        if (topic["topicId"] != topicId) continue;
        if (!topic["canDelete"].get<bool>())
            return ServiceAnswer::failure(kNotDeletable, "无权删除该话题");
        changesOf(call)["deleted"][topicId] = true;
        return ServiceAnswer::withPayload("1");
    }
    return ServiceAnswer::failure(kNoTopic, "话题不存在");
}

// [resourceId]: one play of a stored voice clip.
std::optional<ServiceAnswer> attachmentClick(StatefulCall& call) {
    auto& plays = changesOf(call)["plays"];
    const auto id = communityStateTextAt(call.payload, 0);
    plays[id] = plays.value(id, 0LL) + 1;
    return ServiceAnswer::withPayload(nullptr);
}

}  // namespace

nlohmann::json communityTopicFor(StatefulCall& call, const std::string& topicId) {
    for (auto& topic : communityTopicsFor(call))
        if (topic["topicId"] == topicId) return topic;
    auto linked = CommunityTopics::linkedTopic(topicId);
    return linked.is_null() ? linked : seenBy(call, std::move(linked));
}

nlohmann::json communityTopicsFor(StatefulCall& call) {
    json all = json::array();
    for (const char* circle : CommunityTopics::kCircles)
        for (auto& topic : topicsFor(call, circle)) all.push_back(std::move(topic));
    return all;
}

ServiceAnswer communityPage(const nlohmann::json& items, const nlohmann::json& pageRecord) {
    return paged(items, pageRecord);
}

void installCommunityState(StatefulAnswers& answers) {
    answers.add("kib.v2.topic.topiclist", communityStateTopicList);
    answers.add("kib.v2.topic.post", postTopic);
    answers.add("kib.topic.post", postBoardTopic);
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
