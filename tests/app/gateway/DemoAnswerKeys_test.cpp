// The demo's answers speak the models' own keys: a key a model does not know is a field that a
// page would show empty.
#include <gtest/gtest.h>
#include "platform/foundation/ProgramTree.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/community/model/WyxCircleDetail.h"
#include "app/community/model/WyxCircleTopList.h"
#include "app/community/model/WyxClassifications.h"
#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/course/model/WyxRevClassComments.h"
#include "app/enrolment/model/WyxAdminSignInfos.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/enrolment/model/WyxAdminUserInfos.h"
#include "app/enrolment/model/WyxStuSignUps.h"
#include "app/message/model/WyxArticleMyComments.h"
#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/model/WyxSubscriptions.h"
#include "app/support/LogCapture.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/WyxRevCertificate.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "platform/foundation/JsonText.h"

namespace {

using nlohmann::json;

// The payloads of a service's demo answers, in the file's order.
std::vector<json> demoPayloads(const std::string& service) {
    std::ifstream in(platform::ProgramTree::path("/demo/data/services/") + service + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<json> payloads;
    auto value = platform::JsonText::parse(text.str());
    if (!value || !value->is_object()) return payloads;
    if (value->contains("payload")) payloads.push_back((*value)["payload"]);
    if (auto answers = value->find("answers"); answers != value->end() && answers->is_array()) {
        for (const auto& answer : *answers) {
            if (answer.is_object() && answer.contains("payload")) {
                payloads.push_back(answer["payload"]);
            }
        }
    }
    return payloads;
}

using Build = std::function<void(const json&)>;

template <class M>
Build one() {
    return [](const json& payload) { makeModel<M>(payload); };
}

// One model per element of the list (under `key` when given).
template <class M>
Build each(const char* key = nullptr) {
    return [key](const json& payload) {
        const json& list = key && payload.is_object() ? payload.value(key, json()) : payload;
        if (list.is_array()) {
            for (const auto& element : list) makeModel<M>(element);
        }
    };
}

struct AnswerRow {
    const char* service;
    // Which answer of the file: -1 for every one.
    int answer;
    Build build;
};

TEST(DemoAnswerKeysTest, EveryAnswerBuildsItsModelWithoutUnknownKeys) {
    const AnswerRow rows[] = {
        {"kib.class.list", -1, one<KibClassList>()},
        {"kib.class.new_classinfo", -1, one<KibTrain>()},
        {"kib.signup.getstusign", -1, one<WyxStuSignUps>()},
        {"kib.signup.checksignisstart", -1, one<WyxAdminSignUp>()},
        {"kib.signup.signstartbyadmin", -1, one<WyxAdminSignUp>()},
        {"kib.signup.gettrainsigninfo", -1, one<WyxAdminSignInfos>()},
        {"kib.signup.gettrainuserinfo", -1, one<WyxAdminUserInfos>()},
        {"training.queryinfobystudent", -1, one<WyxRevClassDetail>()},
        {"training.queryinfo", -1, one<WyxRevClassDetail>()},
        {"training.certificatefind", -1, one<WyxRevCertificate>()},
        {"training.comment.querycomment", -1, one<WyxRevClassComments>()},
        {"training.comment.querysubcomment", -1, one<WyxRevClassComments>()},
        {"kib.subscribe.subscribe_list", -1, each<WyxSubscription>()},
        {"kib.subscribe.get_subscribe_by_id", -1, one<WyxSubscription>()},
        {"kib.subscribe.get_article_by_id", -1, one<WyxSubscription>()},
        {"kib.subscribe.subscribe_article_list_by_page", -1, one<WyxSubscriptions>()},
        {"kib.subscribe.subscribe_menu_info", -1, each<WyxSubscriptionMenu>("menu")},
        {"kib.subscribe.replylist", -1, one<ZoneTopicList>()},
        {"kib.subscribe.transpond_article", -1, one<ZoneTopicList>()},
        {"kib.v2.topic.mycollectlistbytype", 0, one<WyxSubscriptions>()},
        {"kib.v2.topic.mycollectlistbytype", 1, one<ZoneTopicList>()},
        {"kib.v2.topic.myreplylistbytype", 0, one<WyxArticleMyComments>()},
        {"kib.v2.topic.myreplylistbytype", 1, one<ZoneTopicList>()},
        {"kib.v2.operation.getmytrainlist", -1, each<ZoneCircle>()},
        {"kib.v2.topic.topiclist", -1, one<ZoneTopicList>()},
        {"kib.v2.topic.myreviewlist_nocount", -1, one<ZoneTopicList>()},
        {"kib.v2.topic.mycollectlist_nocount", -1, one<ZoneTopicList>()},
        {"kib.v2.topic.mypublishlist_nocount", -1, one<ZoneTopicList>()},
        {"kib.v2.topic.searchbywords_nocount", -1, one<ZoneTopicList>()},
        {"kib.v2.topic.particulars", -1, one<ZoneTopic>()},
        {"kib.v2.topic.particulars_topic", -1, one<ZoneTopic>()},
        {"kib.v2.topic.categorylist", -1, each<ZoneCategory>("items")},
        {"kib.v2.topic.reviewlist_addtid", -1, one<ZoneReviewList>()},
        {"kib.v2.topic.train_forum_detail", -1, one<WyxCircleDetail>()},
        {"kib.v2.topic.train_forum_list", -1, one<WyxClassifications>()},
        {"kib.v2.topic.train_forum_toptopic_list", -1, one<WyxCircleTopList>()},
    };
    for (const auto& row : rows) {
        const auto payloads = demoPayloads(row.service);
        ASSERT_FALSE(payloads.empty()) << row.service;
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            if (row.answer >= 0 && static_cast<std::size_t>(row.answer) != i) continue;
            LogCapture log;
            row.build(payloads[i]);
            EXPECT_EQ(log.texts(), std::vector<std::string>{}) << row.service << " answer " << i;
        }
    }
}

}  // namespace
