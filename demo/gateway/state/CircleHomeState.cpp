/*
 * Answers the calls for a circle's home and for its two paged lists from JSON written out in the
 * code. Each call reads the circle and the forum from its payload, detailOf picks the builder for
 * them, and the list hooks cut a page out of the same record the detail gives, so the two agree.
 * No state is kept between calls: the record is built anew each time and the hooks can run in any
 * order.
 */
#include "demo/gateway/state/CircleHomeState.h"

#include <algorithm>
#include <map>
#include <string>

#include "demo/gateway/StatefulAnswers.h"

namespace demo {

namespace {

using json = nlohmann::json;

constexpr long long kDefaultPageSize = 20;
constexpr long long kNewest = 1765933200000;
constexpr long long kHour = 3600000;
constexpr const char* kThemedCircle = "8aff86c6595f84d2015995a943327d77";

// Gives an empty string for a payload that is no array, an index past its end or an entry of
// another type. An empty circle then falls through to the last line of detailOf.
std::string circleHomeStateTextAt(const json& payload, std::size_t index) {
    if (!payload.is_array() || index >= payload.size() || !payload[index].is_string()) return "";
    return payload[index].get<std::string>();
}

// Takes a JSON number cut to its whole part (2.9 gives 2) or a number written as text ("15" gives
// 15). Whatever cannot be read gives 0, which pagedList replaces with its default.
long long numberIn(const json& record, const char* key) {
    if (!record.is_object() || !record.contains(key)) return 0;
    const auto& value = record[key];
    if (value.is_number()) return static_cast<long long>(value.get<double>());
    if (value.is_string()) return std::atoll(value.get<std::string>().c_str());
    return 0;
}

// The address the resource proxy serves a demo picture of data/files/ at: the circle records
// name their pictures by address.
std::string circlePicture(const std::string& fileName) {
    return "{resourceProxy.address}/home/file/" + fileName;
}

// One entry of an advertisement, icon or subject block.
json block(const std::string& id, const std::string& title, const std::string& description,
           const std::string& trainId, const std::string& forumId, const std::string& link = "") {
    // The picture's file name comes from the id, op03 gives op03.png, so a new block needs a
    // picture of that name.
    const auto picture = circlePicture(id + ".png");
    return {{"resourceId", id},   {"imgUrl", picture}, {"iconUrl", picture},
            {"linkUrl", link},    {"useMethod", "0"},  {"trainId", trainId},
            {"forumId", forumId}, {"title", title},    {"description", description},
            {"adType", "1"},      {"type", "1"},       {"parentId", ""}};
}

// The time is kNewest less hoursAgo hours: 2 gives 1765933200000 - 7200000 = 1765926000000, and 0
// gives kNewest itself.
json pinned(const std::string& id, const std::string& title, const std::string& content, bool great,
            int hoursAgo) {
    return {{"id", id},
            {"topicTitle", title},
            {"topicContent", content},
            {"isGreat", great},
            {"createdTime", kNewest - kHour * hoursAgo}};
}

json circleOne() {
    json ads = json::array({block("op03", "结业典礼通知", "12月19日下午举行", "c1001", "f100"),
                            block("op05", "学习强国答题赛", "本周五截止", "c1001", "f100"),
                            block("op06", "优秀学员风采", "第一期", "c1001", "f100")});
    json icons = json::array();
    const char* iconTitles[] = {"学习强国专栏", "课程表", "班级相册", "学习资料", "考勤",
                                "通讯录",       "评估",   "问卷",     "结业证书"};
    // The bound must match the number of titles above. One digit after op1 gives the ids op10 to
    // op18.
    for (int i = 0; i < 9; ++i)
        icons.push_back(block("op1" + std::to_string(i), iconTitles[i], "", "c1001", "f100"));
    json subjects = json::array({block("op02", "课程讨论", "案例与方法", "c1001", "f110"),
                                 block("op04", "班级生活", "活动与通知", "c1001", "f120")});
    // This order is the one answered, nothing sorts by time: zt5005 has the newest time, 0 hours
    // ago, and still comes last. zt5003 has no title, only content.
    json top = json::array(
        {pinned("zt5001", "案例教学体会", "今天的案例教学收获很大。", true, 1),
         pinned("zt5002", "现场教学：第2篇", "现场教学让我们看到了真实的基层工作。", false, 2),
         pinned("zt5003", "", "请问周五的结业考试是开卷还是闭卷？", false, 3),
         pinned("zt5004", "学习心得：第4篇", "小组讨论很热烈。", false, 4),
         pinned("zt5007", "学习心得：第7篇", "整理了本周的学习笔记。", true, 7),
         pinned("zt5005", "现场教学：第5篇", "现场教学视频。", false, 0)});
    return {{"trainingId", "c1001"},
            {"trainingName", "新任干部培训班"},
            {"iconUrl", circlePicture("circle1.png")},
            {"topicTotal", 45},
            {"userTotal", 50},
            {"description", "组织部干部教育处"},
            {"trainingPopularize", true},
            {"trainingAd", true},
            {"trainingSpecial", true},
            {"adList", ads},
            {"popularizeList", icons},
            {"specialList", subjects},
            {"topTopicList", top},
            {"trainLevel", 1},
            {"forumId", "f100"},
            {"subscribeId", "s3001"},
            {"subscribeName", "培训中心公众号"}};
}

// The forum keeps the circle's trainingId and is told apart by its forumId; its parentId f100 is
// the forumId of circleOne. It has no specialList, so its subjects page comes out empty.
json forumOfCircleOne() {
    return {{"trainingId", "c1001"},
            {"trainingName", "课程讨论"},
            {"iconUrl", circlePicture("f110.png")},
            {"topicTotal", 15},
            {"userTotal", 32},
            {"description", "组织部干部教育处"},
            {"trainingPopularize", true},
            {"popularizeList", json::array({block("op21", "课程表", "", "c1001", "f110"),
                                            block("op22", "学习资料", "", "c1001", "f110")})},
            {"topTopicList",
             json::array({pinned("zt5010", "学习心得：第10篇", "课程讨论的置顶话题。", true, 10)})},
            {"trainLevel", 2},
            {"parentId", "f100"},
            {"forumId", "f110"},
            {"subscribeId", "s3002"},
            {"subscribeName", "课程讨论精华"}};
}

json circleWithManyPinned() {
    json top = json::array();
    // number % 9 == 1 marks 1, 10, 19, 28 and 37 as great. The number is also the age in hours, so
    // the list runs from newest to oldest, zt6001 to zt6045.
    for (int number = 1; number <= 45; ++number)
        top.push_back(pinned("zt" + std::to_string(6000 + number),
                             "置顶话题第" + std::to_string(number) + "篇", "党建业务交流。",
                             number % 9 == 1, number));
    return {{"trainingId", "c2001"},
            {"trainingName", "党建业务交流圈"},
            {"iconUrl", circlePicture("circle2.png")},
            {"topicTotal", 7},
            {"userTotal", 120},
            {"description", "机关党委"},
            {"topTopicList", top},
            {"forumId", ""},
            {"subscribeId", "s3003"},
            {"subscribeName", "党建之声"}};
}

// The list keys are absent here, not empty arrays, so whoever reads them needs a default, as
// listOf has.
json circleWithoutBlocks() {
    return {{"trainingId", "c3002"}, {"trainingName", "课题研究圈"},
            {"iconUrl", ""},         {"topicTotal", 0},
            {"userTotal", 8},        {"trainingPopularize", false},
            {"trainingAd", false},   {"trainingSpecial", false},
            {"trainingTop", false}};
}

json themedCircle() {
    return {{"trainingId", kThemedCircle},
            {"trainingName", "心愿墙"},
            {"iconUrl", circlePicture("wish.png")},
            {"topicTotal", 0},
            {"userTotal", 66},
            {"description", "团委"},
            {"trainingAd", true},
            {"adList",
             json::array({block("op31", "新年心愿征集", "写下你的心愿", kThemedCircle, "")})}};
}

// The names of the demo's other circles; none for a circle the demo does not know.
std::string nameOf(const std::string& circleId) {
    static const std::map<std::string, std::string> names = {
        {"c3001", "青年骨干提升班"}, {"c3003", "读书分享圈"}, {"c3005", "青年学习社区"}};
    const auto found = names.find(circleId);
    return found == names.end() ? "" : found->second;
}

// [circle, forum, user]
json detailOf(const std::string& circleId, const std::string& forumId) {
    // Only c1001 looks at the forum: f110 gives a home of its own, any other value, an empty one
    // included, gives the circle's. Every branch sets trainingId, which listOf reads without a
    // default.
    if (circleId == "c1001") return forumId == "f110" ? forumOfCircleOne() : circleOne();
    if (circleId == "c2001") return circleWithManyPinned();
    if (circleId == "c3002") return circleWithoutBlocks();
    if (circleId == kThemedCircle) return themedCircle();
    return {{"trainingId", circleId}, {"trainingName", nameOf(circleId)}};
}

json pagedList(const json& list, const json& pageRecord) {
    long long size = numberIn(pageRecord, "page_size");
    long long current = numberIn(pageRecord, "current_page");
    // Both defaults must be set before the arithmetic below: a size of 0 would divide by zero in
    // total_page, and a page of 0 would start at a negative index.
    if (size <= 0) size = kDefaultPageSize;
    if (current <= 0) current = 1;
    const long long total = list.is_array() ? static_cast<long long>(list.size()) : 0;
    json items = json::array();
    // Pages count from 1. With 45 topics and size 20, page 3 runs from 40 to min(45, 60) = 45 and
    // gives five; page 4 starts at 60 and gives none. total_page is (45 + 19) / 20 = 3, and 0 for
    // an empty list.
    for (long long i = (current - 1) * size; i < std::min(total, current * size); ++i)
        items.push_back(list[static_cast<std::size_t>(i)]);
    return {{"page",
             {{"page_size", size},
              {"current_page", current},
              {"total_size", total},
              {"total_page", (total + size - 1) / size}}},
            {"items", items}};
}

std::optional<ServiceAnswer> detail(StatefulCall& call) {
    return ServiceAnswer::withPayload(
        detailOf(circleHomeStateTextAt(call.payload, 0), circleHomeStateTextAt(call.payload, 1)));
}

// [circle, forum, user, page] for the two lists: the detail's own list, page by page.
AnswerHook listOf(const char* detailKey, const char* answerKey) {
    // The lambda keeps the two pointers, not copies of the text, and runs after listOf has
    // returned, so the keys must be string literals or live as long.
    return [detailKey, answerKey](StatefulCall& call) -> std::optional<ServiceAnswer> {
        const auto home = detailOf(circleHomeStateTextAt(call.payload, 0),
                                   circleHomeStateTextAt(call.payload, 1));
        // A call without a fourth entry gets null here, which reads as 0 for both numbers and so
        // gives page 1 with 20 entries.
        const json record =
            call.payload.is_array() && call.payload.size() > 3 ? call.payload[3] : json();
        auto paged = pagedList(home.value(detailKey, json::array()), record);
        json answer = {{"trainingId", home["trainingId"]},
                       {"title", home.value("trainingName", "")},
                       {"page", paged["page"]},
                       {answerKey, paged["items"]}};
        return ServiceAnswer::withPayload(answer);
    };
}

}  // namespace

void installCircleHomeState(StatefulAnswers& answers) {
    answers.add("kib.v2.topic.train_forum_detail", detail);
    answers.add("kib.v2.topic.train_forum_toptopic_list", listOf("topTopicList", "topTopicList"));
    answers.add("kib.v2.topic.train_forum_special_list", listOf("specialList", "specialList"));
}

}  // namespace demo
