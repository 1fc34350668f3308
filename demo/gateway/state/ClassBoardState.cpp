/*
 * Serves the class boards: topic lists, single topics, votes, reviews and new reviews. The seeded
 * topics are built in code on each call, while what users add (posted topics, votes, reviews)
 * lives in call.shared under one key, so it shows for every user. A read takes the raw topic from
 * boardOf or findTopic and passes it through asSeen, which adds the stored votes and reviews;
 * these are kept by topic id, apart from the topic itself. A hook returns nullopt for a class,
 * board or topic it does not find here.
 */
#include "demo/gateway/state/ClassBoardState.h"

#include <optional>
#include <string>

#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/CommunityState.h"
#include "demo/gateway/state/CommunityTopics.h"

namespace demo {

namespace {

using json = nlohmann::json;

constexpr const char* kClassBoardStateKey = "classBoards";
constexpr const char* kFile = "{resourceProxy.address}/home/file/";
constexpr const char* kForum = "96";
constexpr const char* kBroadcast = "99";
constexpr const char* kLongReviews = "t3003";
constexpr long long kLongReviewCount = 23;
constexpr long long kFirstTopic = 1765760000000;
constexpr long long kClassBoardStateHour = 3600000;
constexpr long long kMinute = 60000;

// forumBoard picks from these with % 5, so the divisor must follow the number of texts; the
// broadcast and review texts go with % 3 and % 4 in the same way.
constexpr const char* kForumTexts[] = {"今天的分组讨论很有收获/微笑", "请问明天几点集合？",
                                       "分享一份学习笔记，大家参考。", "晚上的读书会在三楼活动室。",
                                       "结业论文的格式有统一要求吗？"};
constexpr const char* kBroadcastTexts[] = {"请各位学员按时参加晨练。", "本周五下午安排现场教学。",
                                           "请于周三前提交学习心得。"};
constexpr const char* kReviewTexts[] = {"收到，谢谢！", "说得好/微笑", "同意，一起加油。",
                                        "补充一点：请带上笔记本。"};

json creator(const std::string& userId) {
    if (userId == "20001")
        return {{"userId", "20001"}, {"name", "张三"}, {"roleId", "01"}, {"roleName", "班主任"}};
    return CommunityTopics::creatorOf(userId);
}

json picture(const std::string& resourceId, const std::string& desc) {
    return {{"attachmentType", "image"},
            {"resourceId", resourceId},
            {"fileName", resourceId},
            {"desc", desc},
            {"attachmentUrl", "{resourceProxy.address}/home/file/" + resourceId}};
}

json file(const char* type, const std::string& name, long long size) {
    return {{"attachmentType", type},
            {"resourceId", name},
            {"fileName", name},
            {"fileSize", size},
            {"attachmentUrl", std::string(kFile) + name}};
}

json voiceClip() {
    auto clip = file("audio", "voice.mp3", 24000);
    clip["desc"] = "15000";
    return clip;
}

// The attachments of a forum topic by its number, so the first page shows every kind.
json forumAttachments(int number) {
    // Topic 2 and those from 9 on fall to the default and have no attachment.
    switch (number) {
        case 1:
            return json::array({picture("photo.png", "640_480")});
        case 3:
            return json::array({voiceClip()});
        case 4:
            return json::array({file("doc", "plan.pdf", 1536)});
        case 5:
            return json::array({file("video", "lecture.mp3", 5242880)});
        case 6:
            return json::array({picture("photo.png", "300_600"), picture("banner-1.png", "64_32"),
                                picture("banner-2.png", "64_32"),
                                picture("banner-3.png", "64_32")});
        case 7:
            // Malformed: the rows fall back to a 4:3 box.
            return json::array({picture("photo.png", "w_h")});
        case 8:
            return json::array({voiceClip(), picture("photo.png", "600_300")});
        default:
            return json::array();
    }
}

std::string authorOf(int number) {
    constexpr const char* people[] = {"10002", "10003", "10001"};
    return people[number % 3];
}

json topicOf(const std::string& id, const std::string& board, int number, json attachments,
             const std::string& content, const std::string& author) {
    // Counts and time follow from the number: 7 gives 7 % 5 = 2 votes, 7 % 3 = 1 review and a time
    // 7 hours after kFirstTopic. reviewCount is more than a label: it decides how many reviews
    // reviewsOf makes up for the topic.
    return {{"topicId", id},
            {"topicType", board},
            {"hasAttachment", !attachments.empty()},
            {"createdTime", kFirstTopic + kClassBoardStateHour * number},
            {"content", content},
            {"voteCount", number % 5},
            {"voted", false},
            {"reviewCount", number % 3},
            {"isPost", board == kBroadcast},
            {"creator", creator(author)},
            {"attachments", attachments}};
}

// Pads to two digits, so t30 and 1 give t3001, and numbers up to 99 keep ids of equal length. Each
// board needs a prefix of its own because findTopic goes by the id alone.
std::string numbered(const char* prefix, int number) {
    return prefix + std::string(number < 10 ? "0" : "") + std::to_string(number);
}

json broadcastBoard(const char* prefix, int count) {
    json topics = json::array();
    for (int n = 1; n <= count; ++n)
        topics.push_back(
            topicOf(numbered(prefix, n), kBroadcast, n,
                    n == 3 ? json::array({file("doc", "plan.pdf", 1536)}) : json::array(),
                    kBroadcastTexts[(n - 1) % 3], "20001"));
    return topics;
}

json forumBoard(const char* prefix, int count) {
    json topics = json::array();
    for (int n = 1; n <= count; ++n) {
        std::string content = kForumTexts[(n - 1) % 5];
        if (n == 9)
            for (int k = 0; k < 6; ++k) content += "这一段话说明长文本在列表里只显示开头。";
        topics.push_back(
            topicOf(numbered(prefix, n), kForum, n, forumAttachments(n), content, authorOf(n)));
    }
    return topics;
}

// The boards as the data gives them, in the server's order. The broadcast board of c1001 keeps
// the two announcements the message pages show; c1003's is the long one.
json seededBoard(const std::string& classId, const std::string& board) {
    const bool forum = board == kForum;
    // null means the board is not held here, and topicList then returns nullopt; an empty array,
    // as for the broadcast board of c1002, is a known board without topics.
    if (!forum && board != kBroadcast) return nullptr;
    if (classId == "c1001" && forum) {
        auto topics = forumBoard("t30", 24);
        // Index 0 is topic number 1, t3001. Its review count of 2, set below, matches the two
        // texts seededReview has for that id.
        topics[0]["content"] = "分享一下今天课堂的板书照片，大家可以对照复习。";
        topics[0]["voteCount"] = 8;
        topics[0]["reviewCount"] = 2;
        topics[1]["content"] = "请问结业论文的字数要求是多少？";
        // t3003 would have 3 % 3 = 0 reviews by its number; this count gives its review list
        // something to page through.
        topics[2]["reviewCount"] = kLongReviewCount;
        return topics;
    }
    if (classId == "c1001") {
        auto topics = broadcastBoard("t31", 2);
        topics[0]["content"] = "开班通知：请各位学员于12月15日上午8:30前到一号楼报到。";
        topics[0]["createdTime"] = 1765758000000;
        topics[0]["voteCount"] = 12;
        topics[0]["reviewCount"] = 3;
        topics[1]["content"] = "下午的专题讲座改在二号楼报告厅举行。";
        topics[1]["createdTime"] = 1765844400000;
        topics[1]["voteCount"] = 5;
        topics[1]["voted"] = true;
        topics[1]["reviewCount"] = 0;
        return topics;
    }
    if (classId == "c1002") return forum ? forumBoard("t32", 3) : json::array();
    if (classId == "c1003") return forum ? forumBoard("t33", 21) : broadcastBoard("t34", 22);
    return nullptr;
}

json& stateOf(StatefulCall& call) {
    auto& state = call.shared[kClassBoardStateKey];
    // Adds just the maps that are missing, since topics posted earlier may already stand under
    // this key and must be kept.
    for (const char* key : {"posted", "votes", "reviews"})
        if (!state.contains(key)) state[key] = json::object();
    return state;
}

std::string classBoardStateTextAt(const json& payload, std::size_t index) {
    if (!payload.is_array() || index >= payload.size() || !payload[index].is_string()) return "";
    return payload[index].get<std::string>();
}

json at(const json& payload, std::size_t index) {
    return payload.is_array() && index < payload.size() ? payload[index] : json();
}

long long seededReviewCount(const json& topic) {
    return topic.value("reviewCount", json(0)).is_number() ? topic["reviewCount"].get<long long>()
                                                           : 0;
}

// k counts from 1; 0 would index before the first text. For t3003, k = 5 gives the id t3003-r5,
// the text at 4 % 4 = 0 and the author authorOf(5), 10001. The same k gives the same review on
// each call, so the pages fit together.
json seededReview(const std::string& topicId, long long k) {
    if (topicId == "t3001") {
        const char* texts[] = {"谢谢分享，很有帮助！", "第三页的图有点模糊，能再发一张吗？"};
        const char* authors[] = {"10003", "10004"};
        json review = {{"postId", "p500" + std::to_string(k)},
                       {"topicId", topicId},
                       {"createdTime", 1765760000000 + 1000000 * k},
                       {"content", texts[(k - 1) % 2]},
                       {"hasAttachment", false},
                       {"creator", creator(authors[(k - 1) % 2])}};
        return review;
    }
    return {{"postId", topicId + "-r" + std::to_string(k)},
            {"topicId", topicId},
            {"createdTime", kFirstTopic + kMinute * k},
            {"content", kReviewTexts[(k - 1) % 4]},
            {"hasAttachment", false},
            {"creator", creator(authorOf(static_cast<int>(k)))}};
}

// Takes the raw topic, not one that went through asSeen, where reviewCount already includes the
// stored reviews. With one review stored for t3003 it would be 24 there, and the loop would make
// up a 24th seeded review before adding the stored one.
json reviewsOf(StatefulCall& call, const json& seeded) {
    const auto topicId = seeded["topicId"].get<std::string>();
    json all = json::array();
    for (long long k = 1; k <= seededReviewCount(seeded); ++k)
        all.push_back(seededReview(topicId, k));
    for (const auto& review : stateOf(call)["reviews"].value(topicId, json::array()))
        all.push_back(review);
    return all;
}

// The topic as the caller sees it: everyone's votes counted, the caller's own praise, the
// reviews it has now.
json asSeen(StatefulCall& call, json topic) {
    const auto id = topic["topicId"].get<std::string>();
    const auto voters = stateOf(call)["votes"].value(id, json::object());
    // votes holds one entry per user, so its size is the number of voters: t3001 with 8 seeded
    // votes and two voters shows 10.
    topic["voteCount"] =
        topic.value("voteCount", json(0)).get<long long>() + static_cast<long long>(voters.size());
    if (voters.contains(call.call.userId)) topic["voted"] = true;
    // reviewsOf still reads the seeded count from this topic; the total replaces it only
    // afterwards.
    topic["reviewCount"] = reviewsOf(call, topic).size();
    return topic;
}

json boardOf(StatefulCall& call, const std::string& classId, const std::string& board) {
    auto seeded = seededBoard(classId, board);
    if (seeded.is_null()) return nullptr;
    // Posted topics are kept under class and board, such as c1001/96, and go before the seeded
    // ones in their stored order.
    json topics = stateOf(call)["posted"].value(classId + "/" + board, json::array());
    for (auto& topic : seeded) topics.push_back(std::move(topic));
    return topics;
}

// The seeded or posted topic of that id on any board.
json findTopic(StatefulCall& call, const std::string& topicId) {
    // Tries the boards in turn and gives a copy of the first match, so changing the result changes
    // nothing stored. A class added to seededBoard must be added here too, or its topics would be
    // listed but could not be opened, voted for or reviewed.
    for (const char* classId : {"c1001", "c1002", "c1003"})
        for (const char* board : {kForum, kBroadcast})
            for (const auto& topic : boardOf(call, classId, board))
                if (topic["topicId"] == topicId) return topic;
    return nullptr;
}

// [user, class, board, page]
std::optional<ServiceAnswer> topicList(StatefulCall& call) {
    auto topics = boardOf(call, classBoardStateTextAt(call.payload, 1),
                          classBoardStateTextAt(call.payload, 2));
    if (topics.is_null()) return std::nullopt;
    for (auto& topic : topics) topic = asSeen(call, topic);
    return communityPage(topics, at(call.payload, 3));
}

// [user, topic]
std::optional<ServiceAnswer> classBoardStateDetail(StatefulCall& call) {
    auto topic = findTopic(call, classBoardStateTextAt(call.payload, 1));
    if (topic.is_null()) return std::nullopt;
    return ServiceAnswer::withPayload(asSeen(call, topic));
}

// [user, topic]
std::optional<ServiceAnswer> vote(StatefulCall& call) {
    const auto topicId = classBoardStateTextAt(call.payload, 1);
    if (findTopic(call, topicId).is_null()) return std::nullopt;
    // The entry is keyed by user, so a second vote by the same user writes the same entry and
    // leaves the count as it is. The check above keeps unknown ids out of votes.
    stateOf(call)["votes"][topicId][call.call.userId] = true;
    return ServiceAnswer::withPayload("success");
}

// [user, topic, page]
std::optional<ServiceAnswer> reviewList(StatefulCall& call) {
    auto topic = findTopic(call, classBoardStateTextAt(call.payload, 1));
    if (topic.is_null()) return std::nullopt;
    return communityPage(reviewsOf(call, topic), at(call.payload, 2));
}

// [user, topic, review]: the review joins the end, its author the caller.
std::optional<ServiceAnswer> postReview(StatefulCall& call) {
    const auto topicId = classBoardStateTextAt(call.payload, 1);
    if (findTopic(call, topicId).is_null()) return std::nullopt;
    const auto sent = at(call.payload, 2);
    // The topic is known by now, so a bad body is answered with a failure and not left to the demo
    // data.
    if (!sent.is_object()) return ServiceAnswer::failure(96204, "评论内容有误");
    auto& posted = stateOf(call)["reviews"][topicId];
    // The first review finds an entry of size 0 and becomes, for t3001, t3001-p1. Stored reviews
    // are only appended, so size + 1 gives no id twice, and the -p keeps it apart from seeded ids
    // such as t3003-r1. The size must be read before push_back.
    const auto postId = topicId + "-p" + std::to_string(posted.size() + 1);
    // The time is scaled by 1000 to the unit of the seeded times, and the author is the caller,
    // whatever the body says.
    json review = {{"postId", postId},
                   {"topicId", topicId},
                   {"createdTime", static_cast<long long>(call.now * 1000)},
                   {"content", sent.value("content", json(""))},
                   {"hasAttachment", sent.value("hasAttachment", json(false))},
                   {"creator", creator(call.call.userId)}};
    if (sent.contains("attachment") && sent["attachment"].is_object())
        review["attachment"] = sent["attachment"];
    posted.push_back(std::move(review));
    return ServiceAnswer::withPayload(postId);
}

}  // namespace

void installClassBoardState(StatefulAnswers& answers) {
    answers.add("kib.topic.list", topicList);
    answers.add("kib.topic.particulars", classBoardStateDetail);
    answers.add("kib.topic.vote", vote);
    answers.add("kib.topic.reviewlist", reviewList);
    answers.add("kib.topic.review", postReview);
}

}  // namespace demo
