/*
 * Builds the demo's seeded community topics, their categories and their creators as JSON that
 * CommunityState.cpp then adjusts for each user. topicsOf picks a circle and either generates
 * numbered topics through topic() or returns the hand-written pushed ones, while linkedTopic makes
 * the one notice that stands outside the circle lists. Nothing is kept between calls: every call
 * builds the same values afresh, so callers may move or change what they get. Votes, deletions and
 * play counts are laid over these seeds by the caller, which relies on the field names and value
 * types set here.
 */
#include "demo/gateway/state/CommunityTopics.h"

#include <algorithm>
#include <array>

namespace demo {

namespace {

using json = nlohmann::json;

// Times are in milliseconds, since the topic list divides createdTime by 1000 before comparing it
// with the clock. Topic number n is dated n hours before this moment, so number 1 gets
// 1765929600000.
constexpr long long kCommunityTopicsNewest = 1765933200000;
constexpr long long kCommunityTopicsHour = 3600000;
// The part in braces stays in the attachment URLs as literal text; nothing here fills it in.
constexpr const char* kCommunityTopicsFile = "{resourceProxy.address}/home/file/";

struct Person {
    const char* userId;
    const char* name;
    const char* roleId;
    const char* roleName;
};

// The first three write the demo topics in turn; the last only reviews them.
constexpr std::array<Person, 4> kPeople = {{{"10002", "李明", "02", "班主任"},
                                            {"10001", "陈晓", "05", "学员"},
                                            {"10003", "张华", "04", "组长"},
                                            {"10004", "王芳", "05", "学员"}}};
// The writer index is taken modulo this value, so it must not exceed the size of kPeople. The
// order of kPeople matters too: it decides who created each topic, and with that who may delete
// it.
constexpr std::size_t kTopicWriters = 3;

struct Category {
    const char* id;
    const char* name;
};

constexpr std::array<Category, 3> kCategories = {
    {{"cat01", "学习心得"}, {"cat02", "现场教学"}, {"cat03", "答疑"}}};

constexpr std::array<const char*, 5> kTexts = {
    "今天的案例教学收获很大/微笑，分享几点体会：一是要先摸清基层实情，二是要敢于担当。",
    "现场教学让我们看到了真实的基层工作/得意，回去以后要把学到的方法用起来。",
    "请问周五的结业考试是开卷还是闭卷？", "小组讨论很热烈，大家围绕案例各抒己见/色，收获满满。",
    "整理了本周的学习笔记，欢迎大家补充。"};

json communityTopicsPicture(const std::string& resourceId, const std::string& desc) {
    return {{"attachmentType", "image"},
            {"resourceId", resourceId},
            {"desc", desc},
            {"fileName", resourceId},
            {"attachmentUrl", std::string(kCommunityTopicsFile) + resourceId}};
}

// clickCount is text, not a number, because applyPlays reads it as a string and adds the user's
// plays: "3" after two plays becomes "5". Plays are counted by resourceId, so one play of this
// clip raises the count on every topic that carries it, here numbers 3 and 8.
json communityTopicsVoiceClip() {
    return {{"attachmentType", "audio"},
            {"resourceId", "voice.mp3"},
            {"fileName", "voice.mp3"},
            {"desc", "15000"},
            {"clickCount", "3"},
            {"attachmentUrl", std::string(kCommunityTopicsFile) + "voice.mp3"}};
}

json document() {
    return {{"attachmentType", "doc"},
            {"resourceId", "plan.pdf"},
            {"fileName", "plan.pdf"},
            {"fileSize", 1536},
            {"clickCount", "2"},
            {"attachmentUrl", std::string(kCommunityTopicsFile) + "plan.pdf"}};
}

// Without a clickCount, applyPlays passes over videos.
json video(const std::string& resourceId, const std::string& name) {
    return {{"attachmentType", "video_dax"},
            {"resourceId", resourceId},
            {"fileName", name},
            {"fileSize", 5242880}};
}

// The attachments of the first rows, so that the first page shows every kind.
json attachmentsOf(int number) {
    switch (number) {
        case 2:
            return json::array({video(CommunityTopics::kVideoId, "现场教学.mp4")});
        case 3:
            return json::array({communityTopicsVoiceClip()});
        case 4:
            return json::array({document()});
        case 5:
            return json::array({video(CommunityTopics::kConvertingVideoId, "结业典礼.mp4")});
        case 6:
            return json::array({communityTopicsPicture("photo.png", "600_400")});
        case 8:
            return json::array({communityTopicsPicture("photo.png", "600_400"),
                                communityTopicsPicture("banner-1.png", "64_32"),
                                communityTopicsPicture("banner-2.png", "64_32"),
                                communityTopicsPicture("help.png", "40_40"), document(),
                                communityTopicsVoiceClip()});
        default:
            return json::array();
    }
}

// Everything variable is derived from the number, so a topic looks the same on every call. Number
// 3, for instance, gets the third writer, (3 * 7) % 19 = 2 votes, 3 reviews and 3 collections. A
// null category leaves the category and forum fields as empty strings, so such a topic shows only
// when no category is asked for.
json topic(const std::string& circleId, const std::string& circleName, int number,
           const std::string& id, const Category* category, bool great) {
    // Adding 2 before the modulo makes number 1 start with the first person: (1 + 2) % 3 = 0.
    const auto& person = kPeople[static_cast<std::size_t>(number + 2) % kTopicWriters];
    const std::string title = number == 1 ? "案例教学体会"
                                          : std::string(category ? category->name : "交流") +
                                                "：第" + std::to_string(number) + "篇";
    std::string content = kTexts[static_cast<std::size_t>(number - 1) % kTexts.size()];
    // This replaces the rotating text with one holding "C++", a keyword that the search has to
    // match as plain characters.
    if (number == 9) content = "用C++写了一个签到统计的小工具，C++ 的朋友可以一起交流。";
    // Only c1001 shows attachments; passing 0 for other circles falls to the default case, an
    // empty array.
    auto attachments = attachmentsOf(circleId == "c1001" ? number : 0);
    json made = {{"topicId", id},
                 {"topicType", "96"},
                 {"hasAttachment", !attachments.empty()},
                 {"createdTime", kCommunityTopicsNewest - kCommunityTopicsHour * number},
                 {"content", content},
                 {"voteCount", (number * 7) % 19},
                 {"voted", false},
                 {"reviewCount", number % 5},
                 {"isPost", true},
                 {"collectCount", number % 4},
                 {"collected", false},
                 {"isGreat", great},
                 {"categoryId", category ? json(category->id) : json("")},
                 {"topicCategory", category ? json(category->name) : json("")},
                 {"topicTitle", title},
                 {"trainingId", circleId},
                 {"trainName", circleName},
                 {"clickCount", 10 * number},
                 {"forumId", category ? json(category->id) : json("")},
                 {"forumName", category ? json(category->name) : json("")},
                 {"creator", CommunityTopics::creatorOf(person.userId)},
                 {"attachments", attachments}};
    // Featured topics with an even number lack the topicIcon key altogether, so both forms occur:
    // in c1001, numbers 1, 7 and 33 have an icon, 10 and 20 do not.
    if (great && number % 2 == 1) made["topicIcon"] = "photo.png";
    return made;
}

// The topics pushed to the members of c1002 (training type "0": featured cards and one ordinary
// row, the ids its timeline messages name) and of c1003 (shown as type-1 cards).
json pushedTopic(const std::string& circleId, const std::string& id, const std::string& title,
                 const std::string& content, long long createdTime, bool great) {
    // The writer comes from the character code of the id's last character, so the id must not be
    // empty. In ASCII '1' is 49 and 49 % 3 = 1, which picks 10001 for t3201.
    const auto& person = kPeople[static_cast<std::size_t>(id.back()) % kTopicWriters];
    json made = {{"topicId", id},
                 {"topicType", "96"},
                 {"hasAttachment", false},
                 {"createdTime", createdTime},
                 {"content", content},
                 {"voteCount", 2},
                 {"voted", false},
                 {"reviewCount", 1},
                 {"isPost", true},
                 {"collectCount", 1},
                 {"collected", false},
                 {"isGreat", great},
                 {"categoryId", ""},
                 {"topicCategory", ""},
                 {"topicTitle", title},
                 {"trainingId", circleId},
                 {"clickCount", 5},
                 {"creator", CommunityTopics::creatorOf(person.userId)},
                 {"attachments", json::array()}};
    if (great && id != "t3301") made["topicIcon"] = "photo.png";
    return made;
}

// Entries are written newest first, and no later step sorts by time, so a new one has to be put in
// its place by date. An unknown circle yields an empty array rather than null. Each id must also
// stand in isPushed, or the pushed filter drops the topic.
json pushedTopicsOf(const std::string& circleId) {
    json topics = json::array();
    if (circleId == "c1002") {
        topics.push_back(pushedTopic(circleId, "t3201", "危险化学品储存的十条要点",
                                     "精华：危险化学品储存的十条要点", 1765762000000, true));
        topics.push_back(pushedTopic(circleId, "t3202", "应急演练经验",
                                     "大家分享一下本单位的应急演练经验", 1765758400000, false));
        topics.push_back(pushedTopic(circleId, "t3203", "有限空间作业安全须知",
                                     "进入有限空间前必须先通风、再检测、后作业。", 1765600000000,
                                     true));
    } else if (circleId == "c1003") {
        topics.push_back(pushedTopic(circleId, "t3301", "数字化转型的三个阶段",
                                     "从信息化到数字化，再到智能化。", 1765500000000, true));
        topics.push_back(pushedTopic(circleId, "t3302", "课后作业提交说明",
                                     "请在周五前提交本周的研修报告。", 1765400000000, false));
    }
    return topics;
}

// For c2001 this gives 1, 3, 5 and 7.
bool isFeatured(const std::string& circleId, int number) {
    if (circleId == "c2001") return number % 2 == 1;
    return number == 1 || number == 7 || number == 10 || number == 20 || number == 33;
}

}  // namespace

// Rising numbers mean falling times, which gives newest first without sorting. Ids run from zt5001
// to zt5045 and from zt6001 to zt6007, clear of the posted topics' ids, which start at zt9001.
json CommunityTopics::topicsOf(const std::string& circleId) {
    json topics = json::array();
    if (circleId == "c1001") {
        for (int number = 1; number <= 45; ++number) {
            // The categories take turns, so each gets 15 of the 45 topics. The reference points
            // into the static table, so its address can be handed to topic().
            const auto& category = kCategories[static_cast<std::size_t>(number - 1) % 3];
            topics.push_back(topic(circleId, "新任干部培训班", number,
                                   "zt" + std::to_string(5000 + number), &category,
                                   isFeatured(circleId, number)));
        }
    } else if (circleId == "c2001") {
        for (int number = 1; number <= 7; ++number) {
            topics.push_back(topic(circleId, "党建业务交流圈", number,
                                   "zt" + std::to_string(6000 + number), nullptr,
                                   isFeatured(circleId, number)));
        }
    } else {
        topics = pushedTopicsOf(circleId);
    }
    return topics;
}

// communityTopicFor turns here only after the circles' lists hold no match. The notice starts as
// topic number 1, which gives it every field that seenBy reads, and then its own title, text and
// creator are written over it.
json CommunityTopics::linkedTopic(const std::string& topicId) {
    if (topicId != kNoticeTopicId) return nullptr;
    auto notice = topic("c1001", "新任干部培训班", 1, topicId, nullptr, false);
    notice["topicTitle"] = "培训班通知";
    notice["content"] = "本周五下午两点在二号教室举行结业考试，请各位学员准时参加。";
    notice["creator"] = creatorOf("10002");
    notice["attachments"] = json::array();
    notice["hasAttachment"] = false;
    return notice;
}

bool CommunityTopics::isPushed(const json& topic) {
    static const std::array<const char*, 5> kPushed = {"t3201", "t3202", "t3203", "t3301", "t3302"};
    const auto id = topic.value("topicId", "");
    // std::find compares each entry with a std::string, so the match is by text and not by
    // pointer. A topic without an id gives "" and is not pushed.
    return std::find(kPushed.begin(), kPushed.end(), id) != kPushed.end();
}

json CommunityTopics::categoriesOf(const std::string& circleId) {
    json categories = json::array();
    // Other circles have no categories, so a topic posted there gets an empty category name.
    if (circleId != "c1001") return categories;
    for (const auto& category : kCategories) {
        categories.push_back({{"categoryId", category.id},
                              {"categoryName", category.name},
                              {"categoryIcon", std::string(category.id) + ".png"}});
    }
    return categories;
}

json CommunityTopics::creatorOf(const std::string& userId) {
    for (const auto& person : kPeople) {
        if (userId == person.userId)
            return {{"userId", person.userId},
                    {"name", person.name},
                    {"roleId", person.roleId},
                    {"roleName", person.roleName}};
    }
    // An unknown user still gets a userId, which is what seenBy compares to set canDelete, so they
    // can delete their own posts.
    return {{"userId", userId}};
}

}  // namespace demo
