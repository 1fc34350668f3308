// The demo's answers speak the models' own keys: a key a model does not know is a field that a
// page would show empty. Every answer file with records names the model that reads it, and the
// answers the demo makes from its run's state are read the same way.
#include <gtest/gtest.h>
#include "platform/foundation/ProgramTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopic.h"
#include "app/community/model/KibTopicList.h"
#include "app/community/model/WyxCircleDetail.h"
#include "app/community/model/WyxCircleTopList.h"
#include "app/community/model/WyxClassifications.h"
#include "app/community/model/WyxSubjects.h"
#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneOperation.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/model/KibCourses.h"
#include "app/course/model/WyxRevClassComments.h"
#include "app/enrolment/model/WyxAdminSignInfos.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/enrolment/model/WyxAdminUserInfos.h"
#include "app/enrolment/model/WyxStuSignUps.h"
#include "app/evaluation/model/KibQuestionnaire.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/gateway/model/KibUserGroup.h"
#include "app/gateway/model/KibUserList.h"
#include "app/message/model/KibMessageHistory.h"
#include "app/message/model/WyxArticleMyComments.h"
#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/model/WyxSubscriptions.h"
#include "app/people/model/WyxActivities.h"
#include "app/support/LogCapture.h"
#include "app/training/model/HomeworkList.h"
#include "app/training/model/KibActivity.h"
#include "app/training/model/KibAlbums.h"
#include "app/training/model/KibCertification.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/KibTrainDetail.h"
#include "app/training/model/WyxRevCertificate.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/model/WyxRevClassList.h"
#include "app/transfer/model/KibPick.h"
#include "app/transfer/model/KibSend.h"
#include "demo/core/DemoData.h"
#include "demo/gateway/StatefulAnswers.h"
#include "platform/foundation/JsonText.h"

namespace {

using nlohmann::json;

// The payloads of a service's demo answers, in the file's order.
std::vector<json> demoPayloads(const std::string& service) {
    // A name without a file leaves the stream closed and the text empty, so no payloads come back;
    // the first test reports that as a failure.
    std::ifstream in(platform::ProgramTree::path("/demo/data/services/") + service + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<json> payloads;
    auto value = platform::JsonText::parse(text.str());
    // A file whose top level is no object yields no payloads rather than an error.
    if (!value || !value->is_object()) return payloads;
    // The payload at the top level comes first, followed by those of the "answers" list. An
    // AnswerRow's index counts along this order.
    if (value->contains("payload")) payloads.push_back((*value)["payload"]);
    if (auto answers = value->find("answers"); answers != value->end() && answers->is_array()) {
        for (const auto& answer : *answers) {
            // An entry without a payload is skipped and takes no index. With a top-level payload
            // and two entries, the first of them without a payload, the result holds two values
            // and the second entry has index 1.
            if (answer.is_object() && answer.contains("payload")) {
                payloads.push_back(answer["payload"]);
            }
        }
    }
    return payloads;
}

// Whether no model reads the value: a text, number, flag, null or a list of those.
bool demoAnswerIsPlain(const json& payload) {
    // Only one level is allowed: ["a", 1] is plain, while [["a"]] and [{}] are not, and neither is
    // an object. An empty list is plain, as it holds nothing a model could read.
    if (payload.is_array()) {
        for (const auto& element : payload)
            if (element.is_structured()) return false;
        return true;
    }
    return !payload.is_object();
}

using Build = std::function<void(const json&)>;

// The model is built and dropped at once. What counts is what it logs about the payload's keys
// while it is being built.
template <class M>
Build one() {
    return [](const json& payload) { makeModel<M>(payload); };
}

// One model per element of the list (under `key` when given).
template <class M>
Build each(const char* key = nullptr) {
    // The key is captured as a pointer, so it must outlive the returned function; the string
    // literals used in the tables do.
    return [key](const json& payload) {
        // value() returns a copy, so the whole conditional yields a temporary, which the const
        // reference keeps alive to the end of the function. The key is looked up only in an
        // object: a payload that is itself a list is used as it stands.
        const json& list = key && payload.is_object() ? payload.value(key, json()) : payload;
        // With the key missing the list is null, and nothing is built. Such a payload logs no
        // unknown keys and passes.
        if (list.is_array()) {
            for (const auto& element : list) makeModel<M>(element);
        }
    };
}

// Ties a service's answer file to the function that builds its model. The service has to match the
// file's name without ".json", because both tests go from one to the other.
struct AnswerRow {
    const char* service;
    // Which answer of the file: -1 for every one.
    int answer;
    Build build;
};

// Every answer file's model, as the service wrappers and the pages build it.
const std::vector<AnswerRow>& demoAnswerRows() {
    // Built on the first call and kept, so the returned reference stays valid for both tests. The
    // two rows with index 0 check only the first payload of their files; a row with -1 runs its
    // model over all of them.
    static const std::vector<AnswerRow> rows = {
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
        {"kib.v2.topic.myreplylistbytype", 0, one<WyxArticleMyComments>()},
        {"kib.v2.operation.getmytrainlist", -1, each<ZoneCircle>()},
        {"kib.v2.topic.topiclist", -1, one<ZoneTopicList>()},
        {"kib.v2.topic.searchbywords_nocount", -1, one<ZoneTopicList>()},
        {"kib.v2.topic.particulars", -1, one<ZoneTopic>()},
        {"kib.v2.topic.particulars_topic", -1, one<ZoneTopic>()},
        {"kib.v2.topic.categorylist", -1, each<ZoneCategory>("items")},
        {"kib.v2.topic.reviewlist_addtid", -1, one<ZoneReviewList>()},
        {"kib.v2.topic.train_forum_detail", -1, one<WyxCircleDetail>()},
        {"kib.v2.topic.train_forum_list", -1, one<WyxClassifications>()},
        {"kib.v2.topic.train_forum_toptopic_list", -1, one<WyxCircleTopList>()},
        {"kib.activity.list", -1, each<KibActivity>()},
        {"kib.certificate.info", -1, one<KibCertification>()},
        {"kib.class.classinfo_new", -1, one<KibTrain>()},
        {"kib.class.list_nocount", -1, one<KibClassList>()},
        {"kib.extra.info", -1, one<KibTrainDetail>()},
        {"kib.extra.getextrainfo", -1, one<KibTrainDetail>()},
        {"kib.job.list", -1, one<HomeworkList>()},
        {"kib.onlinecourse.newlist", -1, one<KibCourses>()},
        {"kib.operation.get_activity_list", -1, one<WyxActivities>()},
        {"kib.topic.getimages", -1, one<KibAlbums>()},
        {"kib.topic.list", -1, one<KibTopicList>()},
        {"kib.topic.particulars", -1, one<KibTopic>()},
        {"kib.topic.reviewlist", -1, one<KibReviewList>()},
        {"kib.user.listbyuseridandtrainid", -1, one<KibUserList>()},
        {"kib.usergroup.usergrouplist", -1, each<KibUserGroup>()},
        {"kib.v2.operation.get_home_operationvolist", -1, each<WyxRevHomeBannerMode>()},
        {"kib.v2.operation.headpic", -1, each<ZoneOperation>()},
        {"knowledge.resourcebag.getresourceitem", -1, each<KibCourseDetail>()},
        {"training.query", -1, one<WyxRevClassList>()},
        {"upns.timeline.find", -1, one<KibMessageHistory>()},
        {"kib.questionnare.allquestionnarelist", -1, each<KibQuestionnaire>()},
        {"kib.questionnare.questionnarelistofpublished", -1, each<KibQuestionnaire>()},
    };
    return rows;
}

// The answers whose records their pages read key by key, through no model that logs a key it
// does not know (and so with no model to check them against).
const std::set<std::string> kReadKeyByKey = {
    "kib.assess.advicelist",
    "kib.assess.gettrainassessrecordbytrainid",
    "kib.assess.list",
    "kib.assess.notevaluateduserlist",
    "kib.assess.searchtraincourseassessall",
    "kib.assess.searchtrainuserquestionnaireinfoall",
    "kib.questionnare.questionnareuserinfo",
    "kib.v2.operation.getindexadlistbytype",
    "kib.v2.operation.gettarinbasicinfobyid",
    "kib.v2.operation.joincircle",
    "kib.v2.topic.codeverify",
    "kib.v2.topic.trainstatus",
    "knowledge.resourcebag.getresoucebagbyids",
    "learn.progress.findbyuserandresourceid",
    "resource.info.getbyid",
    "study.saveandupdate",
    "task.init",
    "task.progressupdate",
    "training.comment.submit",
    "training.praise.addtopraise",
    "training.praise.canclepraise",
    "training.praise.morepraise",
    "training.score",
    "training.signcancle",
    "training.signup",
    "upns.timeline.checkisread",
};

// Keys a model logs that the answer carries for another reader of the same answer.
const std::set<std::string> kKeysForAnotherReader = {
    // The enrolment page reads "kib.extra.getextrainfo" too, as its own enrolment record; the
    // class detail's model reads the training detail from the same answer.
    "key(KibTrainDetail.trainId) is not found",
    "key(KibTrainDetail.trainName) is not found",
    "key(KibTrainDetail.beginDate) is not found",
    "key(KibTrainDetail.endDate) is not found",
    "key(KibTrainDetail.spendTime) is not found",
    "key(KibTrainDetail.trainAddress) is not found",
    "key(KibTrainDetail.trainStatus) is not found",
    "key(KibTrainDetail.userChecked) is not found",
    "key(KibTrainDetail.userRoleCode) is not found",
};

// What the models log of the keys they do not know, less those another reader takes.
std::vector<std::string> unknownKeysIn(const LogCapture& log) {
    // Whatever the capture holds counts as unknown unless it equals one of the listed texts
    // exactly. A model that logs anything else while it is built therefore fails the test too, and
    // a change to the wording of the log message makes the listed texts stop matching.
    std::vector<std::string> unknown;
    for (const auto& text : log.texts())
        if (!kKeysForAnotherReader.count(text)) unknown.push_back(text);
    return unknown;
}

TEST(DemoAnswerKeysTest, EveryAnswerBuildsItsModelWithoutUnknownKeys) {
    // Goes from the table to the files; the next test goes the other way, from the files to the
    // table.
    for (const auto& row : demoAnswerRows()) {
        const auto payloads = demoPayloads(row.service);
        // Without this check a renamed or unreadable file would leave the loop below with nothing
        // to do, and the row would pass.
        ASSERT_FALSE(payloads.empty()) << row.service;
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            // The sign is tested first because -1 cast to size_t would be a huge number that
            // matches no index, and every payload would be skipped.
            if (row.answer >= 0 && static_cast<std::size_t>(row.answer) != i) continue;
            // A new capture for each payload, so that a text in the failure message belongs to the
            // answer whose number is printed.
            LogCapture log;
            row.build(payloads[i]);
            // Compares with an empty list instead of testing empty(), so that a failure prints the
            // unknown keys themselves.
            EXPECT_EQ(unknownKeysIn(log), std::vector<std::string>{})
                << row.service << " answer " << i;
        }
    }
}

// A new answer file with records needs its model's row (or its place among those read key by
// key); a file of texts and flags needs neither.
TEST(DemoAnswerKeysTest, EveryAnswerFileWithRecordsNamesTheModelThatReadsIt) {
    std::set<std::string> modelled;
    // A set, because a service may have more than one row and only its presence matters here.
    for (const auto& row : demoAnswerRows()) modelled.insert(row.service);
    const auto folder = platform::ProgramTree::path("/demo/data/services");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // stem() removes just the last extension, so the dots inside the service name stay:
        // "kib.class.list.json" gives "kib.class.list". demoPayloads() then adds ".json" again.
        const auto service = entry.path().stem().string();
        const auto payloads = demoPayloads(service);
        // all_of is true for an empty range, so a file without payloads counts as plain and needs
        // no row.
        const bool plain = std::all_of(payloads.begin(), payloads.end(), demoAnswerIsPlain);
        // Files split into three groups: plain ones, which must have no row; those read key by
        // key, which need none; and the rest, which must have one.
        if (plain || kReadKeyByKey.count(service)) {
            // Keeps the table free of rows that check nothing: a model row for a file of texts and
            // flags fails here. The condition includes plain so that a key-by-key service with
            // records isn't reported.
            EXPECT_FALSE(modelled.count(service) && plain) << service << " has no records";
            continue;
        }
        EXPECT_TRUE(modelled.count(service)) << service << " names no model";
    }
}

// Like AnswerRow, but the answer is computed, so the row carries the request body instead of an
// index into a file.
struct StateRow {
    const char* service;
    json body;
    Build build;
};

// The answers the demo makes from its run's state, for the demo user after a topic collected
// and a review posted, read by the same models.
TEST(DemoAnswerKeysTest, TheAnswersMadeFromTheRunsStateBuildTheirModelsWithoutUnknownKeys) {
    demo::StatefulAnswers answers;
    // The hooks have to be in place before the first call, as they supply the answers made from
    // state.
    demo::installDemoHooks(answers);
    const demo::DemoData data(platform::ProgramTree::path("/demo/data"));
    const json page = {{"current_page", 1}, {"page_size", 20}};
    // The calls share one StatefulAnswers object, so what one call changes is seen by the next.
    // The caller is fixed to the demo user.
    const auto answer = [&](const char* service, const json& body) {
        demo::ReceivedCall call;
        call.userId = "10001";
        call.service = service;
        call.bodyJson = body;
        // Every call gets the same moment, so the answers don't change with the clock.
        return answers.answer(call, data, 1765940000.0);
    };
    // These two calls change the state and must run before the rows are read. Without them the
    // lists of collected and reviewed topics might hold no record, and an empty list would build a
    // model with no item keys to check.
    answer("kib.v2.topic.collect_on_date", {"10001", "zt5001", "c1001"});
    answer("kib.v2.topic.review_addtid",
           {"10001", "zt5003", "c1001", {{"content", "好"}, {"hasAttachment", false}}});
    // The bodies are lists whose order belongs to the service: most start with the user, but the
    // forum rows start with the class and have the user third. The topic lists of the user are
    // read with ZoneTopicList whichever service they come from, so one model covers what is
    // published, collected and reviewed.
    const StateRow rows[] = {
        {"kib.v2.topic.topiclist",
         {"10001", "c1001", "", false, false, "", "", page},
         one<ZoneTopicList>()},
        {"kib.v2.topic.searchbywords_nocount",
         {"10001", "c1001", "", "2", "案例", page},
         one<ZoneTopicList>()},
        {"kib.v2.topic.mypublishlist_nocount", {"10001", page}, one<ZoneTopicList>()},
        {"kib.v2.topic.mycollectlist_nocount", {"10001", page}, one<ZoneTopicList>()},
        {"kib.v2.topic.myreviewlist_nocount", {"10001", page}, one<ZoneTopicList>()},
        {"kib.v2.topic.mycollectlistbytype", {"10001", "topic", page}, one<ZoneTopicList>()},
        {"kib.v2.topic.myreplylistbytype", {"10001", "topic", page}, one<ZoneTopicList>()},
        {"kib.v2.topic.particulars", {"10001", "zt5008"}, one<ZoneTopic>()},
        {"kib.v2.topic.reviewlist_addtid",
         {"10001", "zt5001", "c1001", page},
         one<ZoneReviewList>()},
        {"kib.v2.topic.categorylist", {"c1001"}, each<ZoneCategory>("items")},
        {"kib.v2.topic.train_forum_detail", {"c1001", "", "10001"}, one<WyxCircleDetail>()},
        {"kib.v2.topic.train_forum_toptopic_list",
         {"c1001", "", "10001", page},
         one<WyxCircleTopList>()},
        {"kib.v2.topic.train_forum_special_list", {"c1001", "", "10001", page}, one<WyxSubjects>()},
        {"kib.topic.list", {"10001", "c1001", "96", page}, one<KibTopicList>()},
        {"kib.topic.particulars", {"10001", "t3001"}, one<KibTopic>()},
        {"kib.topic.reviewlist", {"10001", "t3001", page}, one<KibReviewList>()},
        {"training.queryinfobystudent",
         {"o2001", "p2001", "10001", true},
         one<WyxRevClassDetail>()},
        {"kib.pick.pickinfo", {"10001", "c1001"}, one<KibPick>()},
        {"kib.pick.sendinfo", {"10001", "c1001"}, one<KibSend>()},
    };
    for (const auto& row : rows) {
        // The body is passed as it stands in the row, so a value in the wrong place changes the
        // answer and not the model.
        const auto made = answer(row.service, row.body);
        // The presence test comes first because a service without an answer gives an empty result,
        // whose kind can't be read. A refusal stops here as well, since only an answer of the
        // payload kind has records to check.
        ASSERT_TRUE(made && made->kind == demo::ServiceAnswer::Kind::payload) << row.service;
        // Starts after the answer is made, so only what the model logs is captured and not what
        // the demo logs on the way.
        LogCapture log;
        row.build(made->payload);
        EXPECT_EQ(unknownKeysIn(log), std::vector<std::string>{}) << row.service;
    }
}

}  // namespace
