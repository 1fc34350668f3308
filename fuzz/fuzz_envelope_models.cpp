// Arbitrary bytes as a gateway reply, a model payload and a keyed archive: the envelope, the
// shared models and every data model must build from whatever parses, and reading back any
// field, dictionary, archive or derived value must stay in bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopicList.h"
#include "app/community/model/WyxCircleDetail.h"
#include "app/community/model/WyxCircleTopList.h"
#include "app/community/model/WyxClassifications.h"
#include "app/community/model/WyxSubjects.h"
#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneOperation.h"
#include "app/community/model/ZoneRegister.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/composer/model/CreatedAttachment.h"
#include "app/composer/model/KibAttachment.h"
#include "app/course/model/KibCourseDetail.h"
#include "app/course/model/KibCourseLearnProgress.h"
#include "app/course/model/KibCourseStatistic.h"
#include "app/course/model/KibCourses.h"
#include "app/course/model/WyxRevClassComments.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/enrolment/model/WyxAdminSignCommit.h"
#include "app/enrolment/model/WyxAdminSignInfos.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/enrolment/model/WyxAdminUserInfos.h"
#include "app/enrolment/model/WyxStuSignUps.h"
#include "app/evaluation/model/EvaluationDetailModel.h"
#include "app/evaluation/model/EvaluationFeedbackModel.h"
#include "app/evaluation/model/EvaluationModel.h"
#include "app/evaluation/model/EvaluationStudentModel.h"
#include "app/framework/model/KibHomePageLink.h"
#include "app/framework/model/KibHomePageOperation.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/framework/model/WyxRevHomeNavBtnModel.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUploadResult.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/KibUserGroup.h"
#include "app/gateway/model/KibUserList.h"
#include "app/gateway/model/OrvData.h"
#include "app/gateway/model/OrvUpgradeResult.h"
#include "app/gateway/model/QptBaseModel.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/KibMessageData.h"
#include "app/message/model/KibMessageHistory.h"
#include "app/message/model/KibNotification.h"
#include "app/message/model/WyxArticleMyComment.h"
#include "app/message/model/WyxArticleMyComments.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/model/WyxSubscriptions.h"
#include "app/people/model/WyxActivities.h"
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
#include "app/transfer/model/KibTransferCode.h"
#include "platform/foundation/JsonText.h"

namespace {

// A model with one field for each kind of property: text, integer, number, boolean and a list of
// models. The children are of the same type, so nested input drives the mapper through its
// recursion.
struct FuzzEntry : QptBaseModel {
    std::optional<std::string> id;
    long long score = 0;
    nlohmann::json amount;
    bool flag = false;
    std::vector<std::shared_ptr<FuzzEntry>> children;
    const platform::JsonPropertyList& jsonProperties() const override {
        // Built on the first call and shared by every entry after that, so it may hold nothing
        // that belongs to a single object.
        static const platform::JsonPropertyList list =
            platform::JsonPropertyList()
                .text("id", &FuzzEntry::id)
                .integer("score", &FuzzEntry::score)
                .number("amount", &FuzzEntry::amount)
                .boolean("flag", &FuzzEntry::flag)
                .models("children", &FuzzEntry::children);
        return list;
    }
};

// Builds the model, then reads back its request dictionary and its archive.
template <class M>
std::shared_ptr<M> exercise(const nlohmann::json& value) {
    // Callers follow the returned pointer without a test, so makeModel has to give a model for any
    // JSON value, even a number or null. The dictionary text and the unarchived copy are dropped,
    // because only getting through them matters here.
    auto model = makeModel<M>(value);
    platform::JsonText::compact(model->dictionary());
    unarchiveModel<M>(model->archivedText());
    return model;
}

void readTrainingModels(const nlohmann::json& value) {
    exercise<KibClassList>(value);
    // Declaring the list inside the condition keeps it alive while its content is walked. The
    // content is optional and is tested before the loop.
    if (auto list = exercise<WyxRevClassList>(value); list->content()) {
        for (const auto& online : *list->content()) KibUser::isAdmin(online->userRoleCode());
    }
    auto train = exercise<KibTrain>(value);
    KibTrain::isOn(train->isPick());
    exercise<KibTrainDetail>(value);
    exercise<KibAlbums>(value);
    exercise<KibActivity>(value)->valueForKey("date");
    exercise<KibCertification>(value)->isGranted();
    exercise<HomeworkList>(value);
    // Takes the raw value instead of a built model, so the status lookup meets every JSON type
    // directly.
    Homework::statusOf(value);
}

void readCourseModels(const nlohmann::json& value) {
    exercise<KibCourses>(value);
    exercise<KibCourseDetail>(value);
    exercise<KibCourseLearnProgress>(value)->toDictionary();
    auto statistic = exercise<KibCourseStatistic>(value);
    platform::JsonText::compact(statistic->saveAndUpdatePayload());
    // The lookup by name can come back empty, and calling an empty getter would fail, so it is
    // tested first and then applied to the same model.
    if (auto getter = statistic->propertyGetterWithKey("type")) getter(*statistic);
}

void readComposerModels(const nlohmann::json& value) {
    auto attachment = exercise<KibAttachment>(value);
    // Both calls derive their result from fields the input filled, which can be missing or hold
    // odd values.
    attachment->imageRatio();
    attachment->uploadFileType();
    exercise<CreatedAttachment>(value);
}

void readFrameworkModels(const nlohmann::json& value) {
    exercise<KibHomePageOperation>(value);
    exercise<WyxRevHomeBannerMode>(value);
    exercise<WyxRevHomeNavBtnModel>(value);
    KibHomePageLink::initWithLinkUrl(value);
    // The whole value is tried as a link first, then each member of an object. For {"a": "x"} that
    // makes two calls, one with the object and one with "x", so a link one level down is reached
    // as well.
    if (value.is_object()) {
        for (const auto& member : value) KibHomePageLink::initWithLinkUrl(member);
    }
}

void readMessageModels(const nlohmann::json& value) {
    auto message = exercise<KibMessageCustom>(value);
    // Takes a message to a stored row and back. The next conversion starts from a row built
    // straight from the input, which can hold combinations that no message would have produced.
    auto row = KibMessageData::initWithMessageCustom(*message);
    platform::JsonText::compact(row->others());
    KibMessageCustom::initWithMessageData(*row);
    KibMessageCustom::initWithMessageData(*exercise<KibMessageData>(value));
    KibMessageCustom::initWithPushNotificationUserInfo(value);
    exercise<KibMessageHistory>(value);
    exercise<KibNotification>(value);
}

void readCommunityModels(const nlohmann::json& value) {
    exercise<KibTopicList>(value);
    exercise<ZoneTopicList>(value);
    exercise<KibReviewList>(value);
    exercise<ZoneReviewList>(value);
    exercise<WyxCircleDetail>(value);
    exercise<WyxCircleTopList>(value);
    exercise<WyxSubjects>(value);
    if (auto tree = exercise<WyxClassifications>(value)->forumList()) {
        for (const auto& node : *tree) node->copyWithZone();
    }
    ZoneHTTPEngine::videoAddressOf(value);
    auto topic = exercise<ZoneTopic>(value);
    // The same value stands in for every remaining argument, so each of them meets every JSON type
    // without the input having to be split.
    KibMessageCustom::initWithTopic(*topic, value, value, value, value);
    KibMessageCustom::initWithAnnounceTopic(*exercise<KibTopic>(value), value, value);
    // Built without exercise, since readMessageModels already reads this type back. The one
    // message is turned into both kinds of topic; the first is then read through its archive and
    // the second through its dictionary.
    auto message = makeModel<KibMessageCustom>(value);
    unarchiveModel<ZoneTopic>(ZoneTopic::initWithMessageCustom(*message)->archivedText());
    KibTopic::initWithMessageCustom(*message)->dictionary();
    exercise<ZoneCircle>(value);
    exercise<ZoneCategory>(value);
    exercise<ZoneRegister>(value);
    auto operation = makeModel<ZoneOperation>(value);
    // An operation may come without a link, so the link is tested before its field is read by
    // name.
    if (operation->link()) operation->link()->valueForKey("type");
}

void readOnlineModels(const nlohmann::json& value) {
    exercise<WyxSubscription>(value);
    WyxSubscription::initWithMessageCustom(*makeModel<KibMessageCustom>(value))->archivedText();
    exercise<WyxSubscriptions>(value);
    exercise<WyxArticleMyComment>(value);
    exercise<WyxSubscriptionMenu>(value);
    exercise<WyxArticleMyComments>(value);
    exercise<WyxRevClassDetail>(value);
    exercise<WyxRevTask>(value);
    exercise<WyxRevCertificate>(value);
    // The page of comments is optional, and an empty entry within it is skipped instead of
    // followed.
    if (auto page = exercise<WyxRevClassComments>(value); page->content()) {
        for (const auto& comment : *page->content()) {
            if (comment) platform::JsonText::compact(comment->dictionary());
        }
    }
}

void readPeopleModels(const nlohmann::json& value) {
    exercise<WyxActivities>(value);
}

void readTransferModels(const nlohmann::json& value) {
    auto pick = exercise<KibPick>(value);
    KibTransferCode::transportationName(pick->transportation());
    // The date is whatever the input gave, so the conversion has to cope with an absent or extreme
    // value.
    KibTransferCode::secondsFromMilliseconds(pick->arrivalDate());
    auto send = exercise<KibSend>(value);
    platform::JsonText::compact(send->departureDictionary());
    if (send->userSends()) {
        for (const auto& trainee : *send->userSends()) {
            KibTransferCode::statusLabel(trainee->userStatus());
        }
    }
}

void readEvaluationModels(const nlohmann::json& value) {
    using platform::JsonModelMapper;
    // These models go through the mapper directly, and its result may hold no model, so each one
    // is tested before use. They are not sent through exercise, so no archive is made of them.
    if (auto trainee = JsonModelMapper::map<EvaluationStudentModel>(value).value) {
        for (const auto& entry : trainee->assessList()) {
            EvaluationStudentCourseModel::kindTitle(entry->kind());
        }
    }
    if (auto summary = JsonModelMapper::map<EvaluationModel>(value).value) {
        for (const auto& course : summary->courseList()) {
            // Each course is first converted to a detail model, and the average is taken from
            // that. The loop over arrayOfModels below takes averages of detail models mapped
            // straight from the input.
            EvaluationDetailModel::fromCourse(*course)->averageScore();
        }
        for (const auto& question : summary->questionList()) question->isLearningLevel();
    }
    // The loop runs over a member of a temporary result. Binding it to the range keeps the whole
    // result alive until the loop ends.
    for (const auto& item : JsonModelMapper::arrayOfModels<EvaluationDetailModel>(value).value) {
        item->averageScore();
    }
    if (auto advice = JsonModelMapper::map<EvaluationFeedbackModel>(value).value) {
        advice->releaseSeconds();
    }
    if (auto detail = JsonModelMapper::map<SignupDetailModel>(value).value) {
        detail->isEnrolled();
        detail->awaitsApproval();
    }
}

void readEnvelope(const nlohmann::json& value) {
    auto data = makeModel<OrvData>(value);
    // A missing header does not stop the function, so a reply with only a body still has its
    // payload read.
    if (auto header = data->header()) {
        platform::JsonText::compact(header->message_code());
        platform::JsonText::describe(header->header_description());
        if (auto destination = header->destination()) destination->valueForKey("service");
    }
    // The body is tested before its payload is asked for; swapping the two would follow an absent
    // body.
    if (data->body() && data->body()->payload()) {
        const auto& payload = *data->body()->payload();
        makeModel<KibUserList>(payload)->dictionary();
        // The payload is mapped both as a single entry and as an array of entries. It can fit one
        // shape at most, so the other call covers the mapper's handling of a mismatch.
        platform::JsonModelMapper::map<FuzzEntry>(payload);
        platform::JsonModelMapper::arrayOfModels<FuzzEntry>(payload);
    }
}

void readEnrolmentModels(const nlohmann::json& value) {
    if (auto days = exercise<WyxStuSignUps>(value); days->items()) {
        // The comma operator runs both calls for each day, left to right, and drops their results.
        for (const auto& day : *days->items()) day->getKeys(), day->getValues();
    }
    if (auto days = exercise<WyxAdminSignInfos>(value); days->items()) {
        for (const auto& day : *days->items()) day->getKeys(), day->getValues();
    }
    // The value is read as a single day too, so an input need not be wrapped in a list to reach
    // these getters.
    exercise<WyxStuSignUp>(value)->getValues();
    exercise<WyxAdminSignInfo>(value)->getKeys();
    exercise<WyxAdminUserInfos>(value);
    exercise<WyxAdminSignUp>(value);
    exercise<WyxAdminSignCommit>(value);
}

void readModels(const nlohmann::json& value) {
    auto user = makeModel<KibUser>(value);
    platform::JsonText::compact(user->dictionary());
    unarchiveModel<KibUser>(user->archivedText());
    // The role id is kept as raw JSON. Asking a string for a long long would throw, so only
    // integers go on; "3" and 1.5 are both passed over.
    if (user->roleId().is_number_integer()) KibUser::isAdmin(user->roleId().get<long long>());
    platform::JsonText::compact(makeModel<KibPage>(value)->dictionary());
    makeModel<KibUserGroup>(value);
    makeModel<KibUploadResult>(value);
    makeModel<OrvUpgradeResult>(value)->valueForKey("code");
    platform::JsonModelMapper::map<FuzzEntry>(value);
}

}  // namespace

// Nothing here catches exceptions, so one that escapes a model ends the process and is reported as
// a crash. Results are dropped throughout.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The raw bytes are tried as archives before they are parsed as JSON. Placed after the return
    // below, these calls would never see an archive that is not valid JSON.
    if (auto user = unarchiveModel<KibUser>(text)) user->dictionary();
    if (auto topic = unarchiveModel<ZoneTopic>(text)) topic->dictionary();
    auto value = platform::JsonText::parse(text);
    if (!value) return 0;
    // Each group gets the same parsed value by const reference, builds its own models and hands
    // nothing to the next. A new group has to be called here to take part.
    readEnvelope(*value);
    readModels(*value);
    readTrainingModels(*value);
    readCourseModels(*value);
    readComposerModels(*value);
    readFrameworkModels(*value);
    readMessageModels(*value);
    readCommunityModels(*value);
    readTransferModels(*value);
    readEvaluationModels(*value);
    readPeopleModels(*value);
    readOnlineModels(*value);
    readEnrolmentModels(*value);
    return 0;
}
