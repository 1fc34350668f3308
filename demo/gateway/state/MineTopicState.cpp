#include "demo/gateway/state/MineTopicState.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/CommunityState.h"
#include "demo/gateway/state/TopicReviewState.h"

namespace demo {

namespace {

using json = nlohmann::json;

constexpr const char* kTopicType = "topic";

std::string mineTopicStateTextAt(const json& payload, std::size_t index) {
    if (!payload.is_array() || index >= payload.size() || !payload[index].is_string()) return "";
    return payload[index].get<std::string>();
}

json mineTopicStatePageAt(const json& payload, std::size_t index) {
    return payload.is_array() && index < payload.size() ? payload[index] : json();
}

bool isCaller(const StatefulCall& call, const json& record) {
    return record.is_object() && record.contains("creator") && record["creator"].is_object() &&
           record["creator"].value("userId", json()) == call.call.userId;
}

// The caller's reviews of the topic, oldest first.
json reviewsByCaller(StatefulCall& call, const json& topic) {
    json mine = json::array();
    for (auto& review : topicReviewsFor(call, topic))
        if (isCaller(call, review)) mine.push_back(std::move(review));
    return mine;
}

using TopicTest = std::function<bool(StatefulCall&, const json&)>;

// The topics the test keeps, in server order, each row counting its reviews as its detail does.
json topicsWhere(StatefulCall& call, const TopicTest& keeps) {
    json kept = json::array();
    for (auto& topic : communityTopicsFor(call)) {
        if (!keeps(call, topic)) continue;
        topic["reviewCount"] = topicReviewCount(call, topic);
        kept.push_back(std::move(topic));
    }
    return kept;
}

bool published(StatefulCall& call, const json& topic) {
    return isCaller(call, topic);
}

bool collected(StatefulCall&, const json& topic) {
    return topic.value("collected", false) == true;
}

bool commented(StatefulCall& call, const json& topic) {
    return !reviewsByCaller(call, topic).empty();
}

// [user, page]
AnswerHook mineList(TopicTest keeps) {
    return [keeps = std::move(keeps)](StatefulCall& call) -> std::optional<ServiceAnswer> {
        return communityPage(topicsWhere(call, keeps), mineTopicStatePageAt(call.payload, 1));
    };
}

// [user, type, page]: the topic type only; articles answer from the data.
std::optional<ServiceAnswer> collectedByType(StatefulCall& call) {
    if (mineTopicStateTextAt(call.payload, 1) != kTopicType) return std::nullopt;
    return communityPage(topicsWhere(call, collected), mineTopicStatePageAt(call.payload, 2));
}

// One comment as its list shows it: the topic, under the comment's author and time, with the
// comment's text and its picture or voice clip as the only attachment.
json commentEntry(const json& topic, const json& review) {
    json entry = topic;
    entry["pureText"] = topic.value("content", json(""));
    entry["replyContent"] = review.value("content", json(""));
    entry["createdTime"] = review["createdTime"];
    entry["creator"] = review["creator"];
    const bool attached = review.contains("attachment") && review["attachment"].is_object();
    entry["hasAttachment"] = attached;
    entry["attachments"] = attached ? json::array({review["attachment"]}) : json::array();
    return entry;
}

// [user, type, page]: the caller's comments on topics, newest first: those of the run before the
// seeded ones, each kind by time.
std::optional<ServiceAnswer> comments(StatefulCall& call) {
    if (mineTopicStateTextAt(call.payload, 1) != kTopicType) return std::nullopt;
    struct Comment {
        bool posted;
        long long time;
        json entry;
    };
    std::vector<Comment> found;
    for (auto& topic : communityTopicsFor(call)) {
        const auto mine = reviewsByCaller(call, topic);
        if (mine.empty()) continue;
        topic["reviewCount"] = topicReviewCount(call, topic);
        for (const auto& review : mine)
            found.push_back({isPostedReview(review), review.value("createdTime", 0LL),
                             commentEntry(topic, review)});
    }
    std::stable_sort(found.begin(), found.end(), [](const Comment& a, const Comment& b) {
        if (a.posted != b.posted) return a.posted;
        return a.time > b.time;
    });
    json entries = json::array();
    for (auto& comment : found) entries.push_back(std::move(comment.entry));
    return communityPage(entries, mineTopicStatePageAt(call.payload, 2));
}

}  // namespace

void installMineTopicState(StatefulAnswers& answers) {
    answers.add("kib.v2.topic.mypublishlist_nocount", mineList(published));
    answers.add("kib.v2.topic.mycollectlist_nocount", mineList(collected));
    answers.add("kib.v2.topic.myreviewlist_nocount", mineList(commented));
    answers.add("kib.v2.topic.mycollectlistbytype", collectedByType);
    answers.add("kib.v2.topic.myreplylistbytype", comments);
}

}  // namespace demo
