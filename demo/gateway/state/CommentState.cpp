/*
 * Runs the comments of two seeded classes, their replies and the praise of both. The first call
 * that needs the comments seeds them into call.shared, where later changes show for all users; who
 * praised what is kept per user in call.user, and the praise calls must change both together.
 * Top-level comments form one list and replies are lists by parent id, newest first within a class
 * or parent, which is why new records go in at the front. Queries filter and page these lists,
 * submit and the praise calls change them in place.
 */
#include "demo/gateway/state/CommentState.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "demo/gateway/Envelope.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

using json = nlohmann::json;

constexpr const char* kCommentStateStateKey = "classComments";
constexpr const char* kCommentStatePraisedKey = "commentPraise";
constexpr const char* kCommentType = "2";
constexpr const char* kClassId = "o2001";
constexpr long long kCommentStateNewest = 1765790000000;
constexpr long long kCommentStateHour = 3600000;

std::string commentStateNameOf(const std::string& userId) {
    static const std::map<std::string, std::string> names = {
        {"10001", "陈晓"}, {"10002", "李明"}, {"10003", "张华"}, {"10004", "王芳"}};
    const auto found = names.find(userId);
    return found == names.end() ? userId : found->second;
}

std::string commentStateNumbered(const char* prefix, int number) {
    const auto digits = std::to_string(number);
    // Pads to at least three digits and cuts nothing: cm6 with 7 gives cm6007, with 125 cm6125 and
    // with 8103 cm68103.
    return prefix + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// Starts each record as a top-level comment of o2001 without praise or replies. Callers overwrite
// what differs, such as level, parentid, trainingid and the counts.
json record(const std::string& id, const std::string& userId, const json& tag, const json& type,
            const json& text, long long time) {
    return {{"id", id},
            {"trainingid", kClassId},
            {"level", 1},
            {"userid", userId},
            {"userName", commentStateNameOf(userId)},
            {"tag", tag},
            {"type", type},
            {"comment", text},
            {"isTop", false},
            {"isManagerReply", false},
            {"praiseNum", 0},
            {"subCommentNum", 0},
            {"timeCreated", time}};
}

json repliesOf(const json& parent, int parentNumber, int count) {
    static const char* const kUsers[] = {"10002", "10003", "10004"};
    json replies = json::array();
    // Counts down because reply i is i minutes younger than its parent, which puts the newest
    // first.
    for (int i = count; i >= 1; --i) {
        // The parent's number times 100 keeps reply ids apart from each other and from the
        // comments: reply 25 of comment 1 is cm6125, while the seeded comments stop at cm6023.
        // With more than 100 replies a parent's ids would run into the next one's.
        auto reply = record(commentStateNumbered("cm6", parentNumber * 100 + i), kUsers[i % 3],
                            parent["tag"], 1, "第" + std::to_string(i) + "条回复：赞同，受益匪浅。",
                            parent["timeCreated"].get<long long>() + i * 60000);
        reply["parentid"] = parent["id"];
        reply["level"] = 2;
        reply["praiseNum"] = i % 3;
        replies.push_back(std::move(reply));
    }
    return replies;
}

// The comments on the course task t2002-2 of class o2002, which the course page table lists: 22
// of them (two pages), newest first, the first with 3 replies, the second with 1 and the last,
// alone on the second page's end, with 2.
void addCourseComments(json& comments, json& replies) {
    static const char* const kUsers[] = {"10002", "10004", "10003"};
    for (int k = 1; k <= 22; ++k) {
        std::string text = "第" + std::to_string(k) + "条课程评论：讲得清楚，收获很多。";
        if (k == 1) text = "廉政案例很有警示意义。";
        auto comment = record(commentStateNumbered("cm8", k), kUsers[(k - 1) % 3], "t2002-2", 1,
                              text, kCommentStateNewest - k * kCommentStateHour - 30 * 60000);
        comment["trainingid"] = "o2002";
        comment["praiseNum"] = k % 3;
        const int count = k == 1 ? 3 : k == 2 ? 1 : k == 22 ? 2 : 0;
        if (count > 0) {
            // 80 + k keeps these reply ids clear of those made in seed: the replies of comment 1
            // start at cm68101, where seed's start at cm6101.
            auto kept = repliesOf(comment, 80 + k, count);
            for (auto& reply : kept) reply["trainingid"] = "o2002";
            replies[comment["id"].get<std::string>()] = std::move(kept);
            comment["subCommentNum"] = count;
        }
        comments.push_back(std::move(comment));
    }
}

// Newest first: the class comment with 25 replies on top, then a task comment with 3, then
// comments on the class and two of its tasks in turn.
json seed() {
    static const char* const kUsers[] = {"10002", "10004", "10003"};
    static const char* const kTags[] = {kClassId, "t2001-2", "t2001-3"};
    json comments = json::array();
    json replies = json::object();
    // The three tags take turns, so the 23 comments split into 8 on the class, 8 on t2001-2 and 7
    // on t2001-3.
    for (int k = 1; k <= 23; ++k) {
        const auto* tag = kTags[(k - 1) % 3];
        std::string text = "第" + std::to_string(k) + "条讨论：结合工作谈谈体会。";
        if (k == 1) text = "课程内容很实用，案例贴近工作。";
        if (k == 2) text = "第二讲的数据治理部分希望再展开讲讲。";
        // Type 0 goes with the class's own tag and 1 with a task's. string_view compares the text,
        // where comparing the two char pointers would compare addresses.
        auto comment = record(commentStateNumbered("cm6", k), kUsers[(k - 1) % 3], tag,
                              std::string_view(tag) == kClassId ? 0 : 1, text,
                              kCommentStateNewest - k * kCommentStateHour);
        comment["praiseNum"] = k == 1 ? 5 : k % 4;
        const int count = k == 1 ? 25 : k == 2 ? 3 : 0;
        if (count > 0) {
            replies[comment["id"].get<std::string>()] = repliesOf(comment, k, count);
            // subCommentNum repeats the length of the reply list, so the two must be set together,
            // as submit also does.
            comment["subCommentNum"] = count;
        }
        comments.push_back(std::move(comment));
    }
    addCourseComments(comments, replies);
    // next numbers the comments posted during the run; submit gives them the prefix cm7, which no
    // seeded id has.
    return {{"comments", comments}, {"replies", replies}, {"next", 1}};
}

json& commentStateStateOf(StatefulCall& call) {
    auto& state = call.shared[kCommentStateStateKey];
    // Seeds only while no state is there; seeding again would lose what users have posted.
    if (!state.is_object()) state = seed();
    return state;
}

std::optional<ServiceAnswer> commentStateBadBody() {
    return ServiceAnswer::failure(gatewayCode::badBody, gatewayCodeText(gatewayCode::badBody));
}

// One page of a list by the request's page object: its slice, "numbers" the page asked.
json commentStatePageOf(const json& list, const json& page) {
    long long size = page.value("page_size", 20LL);
    long long number = page.value("current_page", 0LL);
    // Holding the size between 1 and 100 also keeps the division for totalPages from dividing by
    // zero.
    size = std::clamp(size, 1LL, 100LL);
    number = std::max(number, 0LL);
    const auto total = static_cast<long long>(list.size());
    json content = json::array();
    // Pages count from 0. With 23 comments and size 20, page 1 runs from 20 to min(23, 40) = 23
    // and gives three; totalPages is (23 + 19) / 20 = 2, and 0 for an empty list.
    for (long long i = number * size; i < std::min(total, (number + 1) * size); ++i)
        content.push_back(list[static_cast<std::size_t>(i)]);
    return {{"numbers", number},
            {"size", size},
            {"totalElements", total},
            {"totalPages", (total + size - 1) / size},
            {"content", content}};
}

std::optional<ServiceAnswer> queryComments(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 3 || !p[0].is_string() || !p[1].is_string() ||
        !p[2].is_object()) {
        return commentStateBadBody();
    }
    json listed = json::array();
    // The filter runs before the paging, so the totals are those of the filtered list. An empty
    // tag takes the whole class: o2001 gives 23 before anything is posted, and with the tag
    // t2001-2 only 8.
    for (const auto& comment : commentStateStateOf(call)["comments"]) {
        if (comment["trainingid"] != p[0]) continue;
        if (!p[1].get_ref<const std::string&>().empty() && comment["tag"] != p[1]) continue;
        listed.push_back(comment);
    }
    return ServiceAnswer::withPayload(commentStatePageOf(listed, p[2]));
}

std::optional<ServiceAnswer> querySubComments(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 2 || !p[0].is_string() || !p[1].is_object())
        return commentStateBadBody();
    const auto& replies = commentStateStateOf(call)["replies"];
    // A comment without replies and an unknown id both give an empty page, not an error.
    const auto found = replies.find(p[0].get<std::string>());
    return ServiceAnswer::withPayload(
        commentStatePageOf(found == replies.end() ? json::array() : *found, p[1]));
}

// The body of a new comment: the five keys as strings (type a number), parentid only for a
// reply, nothing else; the user its sender.
bool goodBody(const json& body, const std::string& userId) {
    static const std::set<std::string> kKeys = {"trainingid", "parentid", "userid",
                                                "tag",        "type",     "comment"};
    if (!body.is_object()) return false;
    for (const auto& [key, value] : body.items()) {
        if (!kKeys.count(key)) return false;
        // type must be a whole number and the rest text; submit relies on this when it uses
        // parentid as a key.
        if (key == "type" ? !value.is_number_integer() : !value.is_string()) return false;
    }
    for (const char* key : {"trainingid", "userid", "tag", "type", "comment"}) {
        if (!body.contains(key)) return false;
    }
    return body["userid"] == userId;
}

// The pointer reaches into the list itself, so callers can change the record through it, but it
// holds only until that list gains an element.
json* findComment(json& list, const json& id) {
    for (auto& comment : list) {
        if (comment["id"] == id) return &comment;
    }
    return nullptr;
}

std::optional<ServiceAnswer> submit(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() != 1 || !goodBody(p[0], call.call.userId))
        return commentStateBadBody();
    auto& state = commentStateStateOf(call);
    const auto& body = p[0];
    // The number is used up before the parent is looked for, so a refused reply leaves a gap in
    // the ids, but no number is given twice.
    const int next = state["next"].get<int>();
    state["next"] = next + 1;
    auto added = record(commentStateNumbered("cm7", next), call.call.userId, body["tag"],
                        body["type"], body["comment"], static_cast<long long>(call.now * 1000));
    added["trainingid"] = body["trainingid"];
    if (body.contains("parentid")) {
        // Looks among top-level comments only, so a reply to a reply is refused and levels stop at
        // 2. The check comes before the replies are indexed below, which would create an entry for
        // an unknown parent.
        json* parent = findComment(state["comments"], body["parentid"]);
        if (!parent) {
            return ServiceAnswer::failure(gatewayCode::badBody, "评论不存在");
        }
        added["parentid"] = body["parentid"];
        added["level"] = 2;
        // Adding to the replies leaves the list of comments alone, so parent stays valid until its
        // count is set below.
        auto& replies = state["replies"][body["parentid"].get<std::string>()];
        if (!replies.is_array()) replies = json::array();
        replies.insert(replies.begin(), added);
        (*parent)["subCommentNum"] = replies.size();
    } else {
        auto& comments = state["comments"];
        comments.insert(comments.begin(), added);
    }
    return ServiceAnswer::withPayload({{"id", added["id"]}, {"result", "SUCCESS"}});
}

// The record of any comment or reply by id.
json* findAnywhere(json& state, const json& id) {
    if (json* found = findComment(state["comments"], id)) return found;
    for (auto& [parent, replies] : state["replies"].items()) {
        if (json* found = findComment(replies, id)) return found;
    }
    return nullptr;
}

// The user's praise records; zhangwei starts with the top comment praised, as the demo data's
// praise record has it.
json& praisedBy(StatefulCall& call) {
    auto& mine = call.user[kCommentStatePraisedKey];
    // The starting praise is given once, when the map is first made, so a user who cancels it does
    // not get it back.
    if (!mine.is_object()) {
        mine = json::object();
        if (call.call.userId == "10001") mine["cm6001"] = true;
    }
    return mine;
}

std::optional<ServiceAnswer> commentStateSetPraised(StatefulCall& call, bool praised) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 3 || p[2] != kCommentType) return std::nullopt;
    if (!p[0].is_string()) return commentStateBadBody();
    auto& mine = praisedBy(call);
    const auto id = p[0].get<std::string>();
    json* comment = findAnywhere(commentStateStateOf(call), p[0]);
    if (!comment) return ServiceAnswer::failure(gatewayCode::badBody, "评论不存在");
    const bool was = mine.value(id, false);
    // The count moves only when the mark changes, so praising twice counts once. For user 10001,
    // cm6001 starts as praised with a count of 5: cancelling gives 4, a second cancel leaves 4 and
    // praising again gives 5.
    if (was != praised) {
        const long long count = (*comment)["praiseNum"].get<long long>() + (praised ? 1 : -1);
        (*comment)["praiseNum"] = std::max(count, 0LL);
    }
    mine[id] = praised;
    return ServiceAnswer::withPayload({{"result", "SUCCESS"}});
}

std::optional<ServiceAnswer> morePraise(StatefulCall& call) {
    const auto& p = call.payload;
    if (!p.is_array() || p.size() < 3 || !p[0].is_array()) return commentStateBadBody();
    const auto& mine = praisedBy(call);
    json records = json::array();
    for (const auto& id : p[0]) {
        // Ids the user does not praise now, cancelled ones included, are left out, so a missing
        // record means not praised; the others keep the order asked.
        if (!id.is_string() || !mine.is_object() || !mine.value(id.get<std::string>(), false))
            continue;
        records.push_back({{"targetid", id}, {"userid", call.call.userId}, {"type", kCommentType}});
    }
    return ServiceAnswer::withPayload(records);
}

}  // namespace

void installCommentState(StatefulAnswers& answers) {
    answers.add("training.comment.querycomment", &queryComments);
    answers.add("training.comment.querysubcomment", &querySubComments);
    answers.add("training.comment.submit", &submit);
    answers.add("training.praise.morepraise", &morePraise);
    // The class's own praise (type "1") stays with the earlier hooks.
    answers.addBefore("training.praise.addtopraise",
                      [](StatefulCall& call) { return commentStateSetPraised(call, true); });
    answers.addBefore("training.praise.canclepraise",
                      [](StatefulCall& call) { return commentStateSetPraised(call, false); });
}

}  // namespace demo
