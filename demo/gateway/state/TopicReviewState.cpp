/*
 * Builds a topic's review list afresh on each call from three parts: seeded reviews computed from
 * the topic, reviews posted during the run, and a set of deleted ids that hides entries of either
 * kind. Only the last two are stored, in the shared state by topic id, so a post or deletion shows
 * for every user. The detail, the list, the deletion and the functions offered to other code all
 * go through topicReviewStateReviewsOf, which keeps counts and lists in step. The topic itself
 * comes from the community state.
 */
#include "demo/gateway/state/TopicReviewState.h"

#include <string>

#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/CommunityState.h"
#include "demo/gateway/state/CommunityTopics.h"

namespace demo {

namespace {

using json = nlohmann::json;

constexpr const char* kTopicReviewStateKey = "topicReviews";
constexpr const char* kBareTopic = "zt0000";
constexpr const char* kLinkedTopic = "zt5002";
constexpr const char* kLongTopic = "zt5001";
constexpr long long kLongTopicReviews = 23;
constexpr long long kTopicReviewStateNotDeletable = 96201;
constexpr long long kTopicReviewStateNoTopic = 96202;
constexpr long long kBadReview = 96204;
constexpr long long kNoReview = 96205;
// The base for the seeded times, not the time of a review: floor 1 is one minute later.
constexpr long long kFirstReview = 1765936800000;
constexpr long long kTopicReviewStateMinute = 60000;
// Between a posted review's topic and its number; the seeded ones have "-r".
constexpr const char* kPostedMark = "-p";

// Authors and texts are picked by the same index, so they go in pairs. The index wraps at a
// literal 4 in the seeded review; both arrays must keep that length or the wrap must change with
// them.
constexpr const char* kAuthors[] = {"10004", "10001", "10002", "10003"};
constexpr const char* kTopicReviewStateTexts[] = {
    "说得好，基层调研确实是第一步。", "赞同/微笑，担当精神最重要。", "学习了，回去就用起来。",
    "补充一点：要多听群众的意见。"};

std::string topicReviewStateTextAt(const json& payload, std::size_t index) {
    if (!payload.is_array() || index >= payload.size() || !payload[index].is_string()) return "";
    return payload[index].get<std::string>();
}

json author(const std::string& userId) {
    return CommunityTopics::creatorOf(userId);
}

// The "reviewCount" of the topic passed in is taken as the number of seeded reviews. Callers must
// therefore ask for reviews before writing the current count into the topic: with 3 seeded and 2
// posted, a topic already rewritten to 5 would yield 7. The topic must have a "topicId".
long long seededCount(const json& topic) {
    if (topic["topicId"] == kLongTopic) return kLongTopicReviews;
    return topic.contains("reviewCount") && topic["reviewCount"].is_number()
               ? topic["reviewCount"].get<long long>()
               : 0;
}

// The review of floor k (from 1) that the topic starts with; the second is a picture.
json topicReviewStateSeededReview(const std::string& topicId, long long k) {
    // Everything follows from the topic and the floor, so a seeded review is the same on each call
    // and its id can be matched against the deleted set. Floor 5 of "zt5001" is "zt5001-r5", five
    // minutes after the base, with index (5 - 1) % 4 = 0, the same author and text as floor 1.
    json review = {{"postId", topicId + "-r" + std::to_string(k)},
                   {"topicId", topicId},
                   {"createdTime", kFirstReview + kTopicReviewStateMinute * k},
                   {"content", kTopicReviewStateTexts[(k - 1) % 4]},
                   {"hasAttachment", false},
                   {"creator", author(kAuthors[(k - 1) % 4])}};
    if (k == 2) {
        review["hasAttachment"] = true;
        review["attachment"] = {{"attachmentType", "image"},
                                {"resourceId", "photo.png"},
                                {"fileName", "photo.png"},
                                {"desc", "600_400"},
                                {"attachmentUrl", "{resourceProxy.address}/home/file/photo.png"}};
    }
    return review;
}

// The reference points into the shared state, so what callers write through it is kept. Both
// members exist afterwards, and the code that follows uses them unchecked.
json& topicReviewStateStateOf(StatefulCall& call, const std::string& topicId) {
    auto& topic = call.shared[kTopicReviewStateKey][topicId];
    if (!topic.contains("posted")) topic["posted"] = json::array();
    if (!topic.contains("deleted")) topic["deleted"] = json::object();
    return topic;
}

// The topic's reviews as they stand, oldest first, each telling the caller whether they may
// delete it.
json topicReviewStateReviewsOf(StatefulCall& call, const json& topic) {
    const auto topicId = topic["topicId"].get<std::string>();
    auto& state = topicReviewStateStateOf(call, topicId);
    json all = json::array();
    for (long long k = 1; k <= seededCount(topic); ++k)
        all.push_back(topicReviewStateSeededReview(topicId, k));
    // Posted reviews go after the seeded ones by position, not by comparing times, so the order
    // holds whatever the clock says.
    for (const auto& review : state["posted"]) all.push_back(review);
    json kept = json::array();
    // The loop works on copies because "canDelete" depends on who is asking and must not end up in
    // the shared state.
    for (auto review : all) {
        if (state["deleted"].contains(review["postId"].get<std::string>())) continue;
        review["canDelete"] = review["creator"]["userId"] == call.call.userId;
        kept.push_back(std::move(review));
    }
    return kept;
}

// The bare topic is made here without asking the community state. It has no "reviewCount", so it
// starts with no seeded reviews.
json topicFor(StatefulCall& call, const std::string& topicId) {
    if (topicId == kBareTopic) return {{"topicId", kBareTopic}};
    return communityTopicFor(call, topicId);
}

// [user, topic]: the detail, with the review count it has now.
std::optional<ServiceAnswer> topicReviewStateDetail(StatefulCall& call) {
    auto topic = topicFor(call, topicReviewStateTextAt(call.payload, 1));
    if (topic.is_null()) return ServiceAnswer::failure(kTopicReviewStateNoTopic, "话题不存在");
    // Returned before the count is added, so that the bare topic keeps nothing but its id.
    if (topic["topicId"] == kBareTopic) return ServiceAnswer::withPayload(topic);
    topic["reviewCount"] = topicReviewCount(call, topic);
    // The topic is this call's own copy, so the link is appended once per answer and does not pile
    // up.
    if (topic["topicId"] == kLinkedTopic)
        topic["content"] = topic["content"].get<std::string>() +
                           "详见 {community.address}/kib/topic/student/corvin_share/zt5002/";
    return ServiceAnswer::withPayload(topic);
}

// [user, topic, circle, page]
std::optional<ServiceAnswer> topicReviewStateReviewList(StatefulCall& call) {
    auto topic = topicFor(call, topicReviewStateTextAt(call.payload, 1));
    if (topic.is_null()) return ServiceAnswer::failure(kTopicReviewStateNoTopic, "话题不存在");
    const json pageRecord =
        call.payload.is_array() && call.payload.size() > 3 ? call.payload[3] : json();
    return communityPage(topicReviewStateReviewsOf(call, topic), pageRecord);
}

// [user, topic, circle, review]: the review joins the end, its author the caller.
std::optional<ServiceAnswer> topicReviewStatePostReview(StatefulCall& call) {
    const auto topicId = topicReviewStateTextAt(call.payload, 1);
    auto topic = topicFor(call, topicId);
    if (topic.is_null()) return ServiceAnswer::failure(kTopicReviewStateNoTopic, "话题不存在");
    if (!call.payload.is_array() || call.payload.size() < 4 || !call.payload[3].is_object())
        return ServiceAnswer::failure(kBadReview, "评论内容有误");
    const auto& sent = call.payload[3];
    auto& posted = topicReviewStateStateOf(call, topicId)["posted"];
    // The number comes from all reviews ever posted to the topic. Deleting one only marks it and
    // does not shorten the array, so ids are not reused: after "zt5001-p1" is deleted, the next
    // post is still "zt5001-p2".
    const auto postId = topicId + kPostedMark + std::to_string(posted.size() + 1);
    json review = {{"postId", postId},
                   {"topicId", topicId},
                   {"createdTime", static_cast<long long>(call.now * 1000)},
                   {"content", sent.value("content", json(""))},
                   {"hasAttachment", sent.value("hasAttachment", json(false))},
                   {"creator", author(call.call.userId)}};
    if (sent.contains("attachment") && sent["attachment"].is_object())
        review["attachment"] = sent["attachment"];
    posted.push_back(std::move(review));
    return ServiceAnswer::withPayload(postId);
}

// [topic, review]: only its author may delete it.
std::optional<ServiceAnswer> deleteReview(StatefulCall& call) {
    const auto topicId = topicReviewStateTextAt(call.payload, 0);
    const auto postId = topicReviewStateTextAt(call.payload, 1);
    auto topic = topicFor(call, topicId);
    if (topic.is_null()) return ServiceAnswer::failure(kTopicReviewStateNoTopic, "话题不存在");
    // The search runs over the reviews still visible, so deleting the same review twice answers
    // "not found" the second time. "canDelete" was worked out for this caller and serves as the
    // ownership check.
    for (const auto& review : topicReviewStateReviewsOf(call, topic)) {
        if (review["postId"] != postId) continue;
        if (!review["canDelete"].get<bool>())
            return ServiceAnswer::failure(kTopicReviewStateNotDeletable, "无权删除该评论");
        // Marking the id works for both kinds; a seeded review has no stored entry to remove and
        // would be rebuilt on the next call.
        topicReviewStateStateOf(call, topicId)["deleted"][postId] = true;
        return ServiceAnswer::withPayload("1");
    }
    return ServiceAnswer::failure(kNoReview, "评论不存在");
}

}  // namespace

void installTopicReviewState(StatefulAnswers& answers) {
    answers.add("kib.v2.topic.particulars", topicReviewStateDetail);
    answers.add("kib.v2.topic.particulars_topic", topicReviewStateDetail);
    answers.add("kib.v2.topic.reviewlist_addtid", topicReviewStateReviewList);
    answers.add("kib.v2.topic.review_addtid", topicReviewStatePostReview);
    answers.add("kib.v2.topic.delreply", deleteReview);
}

// Counts what is visible now: 23 seeded, 2 posted and 1 deleted give 24.
long long topicReviewCount(StatefulCall& call, const nlohmann::json& topic) {
    return static_cast<long long>(topicReviewsFor(call, topic).size());
}

// Searching backwards from position 0 tests only the start of the id. For topic "zt5001",
// "zt5001-p1" begins with "zt5001-p" and passes, while "zt5001-r1" does not.
bool isPostedReview(const nlohmann::json& review) {
    const auto id = review.value("postId", std::string());
    const auto topicId = review.value("topicId", std::string());
    return id.rfind(topicId + kPostedMark, 0) == 0;
}

// The check is needed because the internal function reads the topic's id as a string without
// testing it; a topic without one gets an empty list.
nlohmann::json topicReviewsFor(StatefulCall& call, const nlohmann::json& topic) {
    if (!topic.is_object() || !topic.contains("topicId") || !topic["topicId"].is_string())
        return json::array();
    return topicReviewStateReviewsOf(call, topic);
}

}  // namespace demo
