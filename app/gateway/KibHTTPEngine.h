#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <variant>

#include "app/gateway/KibPayload.h"
#include "app/gateway/KibServiceCall.h"
#include "app/gateway/OrvHTTPEngine.h"

class HomeworkList;
class KibActivity;
class KibAlbums;
class KibCertification;
class KibClassList;
class KibCourseDetail;
class KibTrain;
class KibTrainDetail;
class WyxActivities;
class KibPage;
class KibReview;
class KibReviewList;
class KibTopic;
class KibTopicList;
class KibUploadResult;
class KibCourses;
class KibCourseLearnProgress;
class KibCourseStatistic;
class WyxArticleMyComments;
class WyxRevCertificate;
class WyxSubscription;
class WyxSubscriptionMenu;
class WyxSubscriptions;
class ZoneTopicList;
class WyxRevClassComment;
class WyxRevClassDetail;
class WyxRevClassList;
class WyxRevHomeBannerMode;
class KibPick;
class KibSend;
class KibUserPick;
class KibUserSend;
class KibMessageHistory;
class KibUser;
class KibUserGroup;
class KibUserList;
class WyxAdminSignCommit;
class WyxAdminSignInfos;
class WyxAdminSignUp;
class WyxAdminUserInfo;
class WyxAdminUserInfos;
class WyxStuSignUps;

// The app's service engine: every page asks it for its server calls. It configures the shared
// gateway client from the settings once and hands pages the answer's payload alone. Each
// service wrapper is a few lines over callService (see KibServiceCall); families of wrappers
// live in KibHTTPEngine+<Family>.cpp. Main thread only.
//
// Every wrapper reports a failure through its error callback on a later turn of the main loop,
// never inside the call, so a page may still be setting itself up when it is told. A wrapper
// that fails before anything is sent (a file it cannot read, fields it cannot sign) returns no
// request; the error callback follows all the same.
class KibHTTPEngine {
  public:
    using Request = OrvHTTPEngine::Request;
    using Payload = KibPayload::Answer;
    template <class Value>
    using Completion = std::function<void(const Value&)>;
    using ErrorBlock = std::function<void(const OrvRequestError&)>;
    using ProgressViewPtr = OrvHTTPEngine::ProgressViewPtr;

    // The training app's own target and the maintenance document's default key.
    static constexpr const char* kAppTarget = "60001";
    static constexpr const char* kGatewayPath = "/external-gateway";
    static constexpr const char* kMaintenancePath = "/maintain_notice.json";
    static constexpr const char* kEmptyFileIdMessage = "资源id为空";
    static constexpr std::int64_t kEmptyFileIdCode = 400;
    // An operator request whose fields the sign cannot cover, refused before it is sent.
    static constexpr std::int64_t kOperatorUnsignableCode = -1000;
    static constexpr const char* kOperatorUnsignableMessage = "参数无法签名";

    // Made with init() on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<KibHTTPEngine> sharedEngine();

    KibHTTPEngine();
    KibHTTPEngine(const KibHTTPEngine&) = delete;
    KibHTTPEngine& operator=(const KibHTTPEngine&) = delete;

    // Takes the shared gateway client and configures it from the settings "gateway.appKey",
    // "gateway.appId" and "gateway.address" (followed by kGatewayPath), with no snapshot.
    void init();

    // The signed image address at the bucket of a resolution text ("640x480") on the resource
    // proxy; nothing for a negative size or when no token can be made.
    std::optional<std::string> imageUrlWithResourceId(const std::string& resourceId,
                                                      const std::string& resolution);
    // Starts a key fetch; a failure is only logged ("Get session key failed").
    void updateSessionKey();
    // The update check with its offer alert for the training app (kAppTarget).
    void autoUpgrade();
    // The gateway call handing the page the payload alone (absent when the body or its payload
    // is); errors pass on unchanged.
    Request requestWithDestinationTarget(const std::string& target, const std::string& service,
                                         const nlohmann::json& payload,
                                         Completion<Payload> completion, ErrorBlock error);
    // The mobile site's maintenance document: the value under the target ("60001" when none is
    // given), absent when the key is missing or the document is no object.
    Request requestServerMaintenanceStatusWithDestinationTarget(
        const std::optional<std::string>& target, Completion<Payload> completion, ErrorBlock error);

    // --- File transfers (KibHTTPEngine+Resource.cpp)
    // Uploads the file at a path under its last path component ("file" when it has none). A file
    // that cannot be read fails with the system's error code and text, and no request.
    Request uploadFileWithPath(const std::string& path, const std::optional<std::string>& fileType,
                               Completion<std::shared_ptr<KibUploadResult>> completion,
                               ErrorBlock error);
    // The page gets the stored file's record; an answer without a file id gives the error
    // kEmptyFileIdCode kEmptyFileIdMessage.
    Request uploadFileWithData(std::string data, const std::string& fileName,
                               const std::optional<std::string>& fileType,
                               Completion<std::shared_ptr<KibUploadResult>> completion,
                               ErrorBlock error);
    // The file id and type are not used. The page gets "success" once the whole file is at the
    // path.
    Request downloadFileFromUrl(const std::string& url, const std::string& path,
                                const std::optional<std::string>& fileId,
                                const std::optional<std::string>& fileType,
                                const ProgressViewPtr& progressView,
                                Completion<std::string> completion, ErrorBlock error);

    // --- Class and board services (KibHTTPEngine+Class.cpp)
    // A posted topic or review comes back as the server's text for the new item, or nothing.
    using PostedText = std::optional<std::string>;
    Request getClassListWithPage(const std::shared_ptr<KibPage>& page,
                                 Completion<std::shared_ptr<KibClassList>> completion,
                                 ErrorBlock error);
    Request getTopicListWithClassId(const std::optional<std::string>& classId,
                                    const std::optional<std::string>& topicType,
                                    const std::shared_ptr<KibPage>& page,
                                    Completion<std::shared_ptr<KibTopicList>> completion,
                                    ErrorBlock error);
    Request getTopicDetailWithTopicId(const std::optional<std::string>& topicId,
                                      Completion<std::shared_ptr<KibTopic>> completion,
                                      ErrorBlock error);
    Request createTopic(const std::shared_ptr<KibTopic>& topic,
                        const std::optional<std::string>& classId,
                        Completion<PostedText> completion, ErrorBlock error);
    Request praiseTopic(const std::optional<std::string>& topicId,
                        Completion<std::string> completion, ErrorBlock error);
    Request attachmentClickWithResourceId(const std::optional<std::string>& resourceId,
                                          Completion<std::string> completion, ErrorBlock error);
    Request getReviewListWithTopicId(const std::optional<std::string>& topicId,
                                     const std::shared_ptr<KibPage>& page,
                                     Completion<std::shared_ptr<KibReviewList>> completion,
                                     ErrorBlock error);
    Request createReview(const std::shared_ptr<KibReview>& review,
                         const std::optional<std::string>& topicId,
                         Completion<PostedText> completion, ErrorBlock error);
    // The first element of the answer, or the empty text when there is none.
    Request getSigninCodeWithClassId(const std::optional<std::string>& classId,
                                     Completion<nlohmann::json> completion, ErrorBlock error);
    Request signinWithCode(const std::optional<std::string>& code,
                           Completion<std::string> completion, ErrorBlock error);
    // The class record of the class menu.
    Request getClassDetailWithClassId(const std::optional<std::string>& classId,
                                      Completion<std::shared_ptr<KibTrain>> completion,
                                      ErrorBlock error);
    // The class is the only thing sent, so the caller must name one.
    Request getTrainDetailWithClassId(const std::string& classId,
                                      Completion<std::shared_ptr<KibTrainDetail>> completion,
                                      ErrorBlock error);
    Request getAlbumPhotosWithClassId(const std::optional<std::string>& classId,
                                      const std::shared_ptr<KibPage>& page,
                                      Completion<std::shared_ptr<KibAlbums>> completion,
                                      ErrorBlock error);
    // The class schedule, one activity per element of the answer, in the server's order.
    Request getActivityListWithClassId(
        const std::optional<std::string>& classId,
        Completion<std::vector<std::shared_ptr<KibActivity>>> completion, ErrorBlock error);
    Request getCertificationWithClassId(const std::optional<std::string>& classId,
                                        Completion<std::shared_ptr<KibCertification>> completion,
                                        ErrorBlock error);

    // --- Message timeline, device and user services (KibHTTPEngine+User.cpp)
    // The device type that the timeline and device services are told.
    static constexpr int kDeviceType = 2;
    // Both callbacks may be empty. The completion runs only when the reply carries a payload.
    Request updateMessageReadedWithMessageId(const std::optional<std::string>& messageId,
                                             Completion<nlohmann::json> completion,
                                             ErrorBlock error);
    Request getMessageHistoryWithCompletionBlock(
        Completion<std::shared_ptr<KibMessageHistory>> completion, ErrorBlock error);
    Request getUserListWithClassId(const std::optional<std::string>& classId,
                                   const std::shared_ptr<KibPage>& page,
                                   Completion<std::shared_ptr<KibUserList>> completion,
                                   ErrorBlock error);
    Request getGroupAddressBookWithClassId(
        const std::optional<std::string>& classId,
        Completion<std::vector<std::shared_ptr<KibUserGroup>>> completion, ErrorBlock error);
    Request validateUser(const std::optional<std::string>& userId,
                         const std::optional<std::string>& classId, Completion<Payload> completion,
                         ErrorBlock error);
    // The member's record from an object reply or from the first element of an array reply;
    // null for any other reply.
    Request getUserDetailWithUserId(const std::optional<std::string>& userId,
                                    const std::optional<std::string>& classId,
                                    Completion<std::shared_ptr<KibUser>> completion,
                                    ErrorBlock error);
    // The class is not sent.
    Request getMineUserDetailWithUserId(const std::optional<std::string>& userId,
                                        const std::optional<std::string>& classId,
                                        Completion<std::shared_ptr<KibUser>> completion,
                                        ErrorBlock error);
    // The profile fields to change under their KibUser names, with "userId".
    Request updateUserInfo(const std::optional<nlohmann::json>& changes,
                           Completion<std::string> completion, ErrorBlock error);
    Request updateUser(const std::shared_ptr<KibUser>& user, Completion<std::string> completion,
                       ErrorBlock error);
    Request registDeviceWithCompletionBlock(Completion<std::string> completion, ErrorBlock error);
    Request DeregistDeviceWithCompletionBlock(Completion<std::string> completion, ErrorBlock error);
    // A handed-over user's record on the community site (setting "community.address"); any
    // failure, a reply that is no object included, gives kPassportFailureMessage.
    static constexpr const char* kPassportFailureMessage = "获取用户信息失败，请手动填写登录信息";
    Request getUserDetailWithPassport(const std::string& passport,
                                      Completion<nlohmann::json> completion, ErrorBlock error);
    // The new avatar on the personal home site (setting "homeSite.address"): the image file at
    // the path posted as the multipart field "pic" with "uid". The completion gets the reply as
    // the plain call gives it; the site's "middle" is the avatar's new path. Both callbacks may
    // be empty; logs nothing. A file that cannot be read fails with the system's error code
    // and text, nothing sent.
    Request updateUserIconWithPath(const std::string& path, Completion<nlohmann::json> completion,
                                   ErrorBlock error);
    // Logs nothing on failure.
    Request editPassword(const std::optional<std::string>& password, Completion<Payload> completion,
                         ErrorBlock error);

    // --- Station transfer services (KibHTTPEngine+Transfer.cpp). None of them logs. A request
    // goes to the class the model names (its trainId); an organiser's call sends the trainee
    // first and the class second.
    using Text = std::optional<std::string>;
    Request applyPick(const std::shared_ptr<KibPick>& pick, Completion<std::string> completion,
                      ErrorBlock error);
    Request applySend(const std::shared_ptr<KibSend>& send, Completion<std::string> completion,
                      ErrorBlock error);
    Request getPickInfoWithClassId(const Text& classId,
                                   Completion<std::shared_ptr<KibPick>> completion,
                                   ErrorBlock error);
    Request getSendInfoWithClassId(const Text& classId,
                                   Completion<std::shared_ptr<KibSend>> completion,
                                   ErrorBlock error);
    Request receiptPickWithClassId(const Text& classId, const Text& userId,
                                   Completion<std::string> completion, ErrorBlock error);
    // Sends only the departure time and place of the drop-off.
    Request receiptSendWithClassId(const Text& classId, const Text& userId,
                                   const std::shared_ptr<KibSend>& send,
                                   Completion<std::string> completion, ErrorBlock error);
    Request refusePickWithClassId(const Text& classId, Completion<std::string> completion,
                                  ErrorBlock error);
    Request refuseSendWithClassId(const Text& classId, Completion<std::string> completion,
                                  ErrorBlock error);
    Request updatePick(const std::shared_ptr<KibPick>& pick, Completion<std::string> completion,
                       ErrorBlock error);
    Request updateSend(const std::shared_ptr<KibSend>& send, Completion<std::string> completion,
                       ErrorBlock error);
    Request getUserPickInfoWithClassId(const Text& classId, const Text& userId,
                                       Completion<std::shared_ptr<KibUserPick>> completion,
                                       ErrorBlock error);
    Request getUserSendInfoWithClassId(const Text& classId, const Text& userId,
                                       Completion<std::shared_ptr<KibUserSend>> completion,
                                       ErrorBlock error);

    // --- Course and study services (KibHTTPEngine+Course.cpp)
    Request getHomeworkListWithClassId(const Text& classId, const std::shared_ptr<KibPage>& page,
                                       Completion<std::shared_ptr<HomeworkList>> completion,
                                       ErrorBlock error);
    // The items of a course's resource bag, in the server's order.
    Request getCourseDetailWithCourseId(
        const Text& courseId, Completion<std::vector<std::shared_ptr<KibCourseDetail>>> completion,
        ErrorBlock error);
    Request getCoursesWithClassId(const Text& classId, const std::shared_ptr<KibPage>& page,
                                  Completion<std::shared_ptr<KibCourses>> completion,
                                  ErrorBlock error);
    // Sends the record's six values as they stand; both callbacks may be empty; logs nothing.
    Request sendCourseStudyAndSave(const std::shared_ptr<KibCourseStatistic>& statistic,
                                   Completion<Payload> completion, ErrorBlock error);
    // The completion gets true whatever the answer holds; logs nothing.
    Request sendCourseLearnProgress(const std::shared_ptr<KibCourseLearnProgress>& progress,
                                    Completion<bool> completion, ErrorBlock error);

    // --- Home and online class services (KibHTTPEngine+Home.cpp)
    Request homeRev_requestKibHomeBannerWithcompletionBlock(
        Completion<std::vector<std::shared_ptr<WyxRevHomeBannerMode>>> completion,
        ErrorBlock error);
    // The help-button items as the server gave them.
    Request homeRev_requestNavLeftBtnWithcompletionBlock(Completion<Payload> completion,
                                                         ErrorBlock error);
    // The activities that earned the user points; the failure line goes to the error level.
    Request activity_requestActivityListWithPage(
        const std::shared_ptr<KibPage>& page, Completion<std::shared_ptr<WyxActivities>> completion,
        ErrorBlock error);
    // The online training service's classes, the finished ones when isHistory is true.
    Request online_revise_getOnlineClassListIsHistory(
        bool isHistory, const std::shared_ptr<KibPage>& page,
        Completion<std::shared_ptr<WyxRevClassList>> completion, ErrorBlock error);

    // --- Evaluation, enrolment, address book and questionnaire services
    // (KibHTTPEngine+Evaluation.cpp). Every completion gets the payload as the server gave it;
    // the pages read it themselves. Where the signed-in user's id is required and nobody is
    // signed in, JSON null stands in its place.
    Request getAdminEvaluation(int type, const std::string& classId, Completion<Payload> completion,
                               ErrorBlock error);
    // Status 1 publishes the course's results, 0 withdraws them.
    Request updateEvaluationStatus(int status, const std::string& courseId,
                                   Completion<Payload> completion, ErrorBlock error);
    Request updateQuestionStatus(int status, const std::string& trainId, const std::string& proj_id,
                                 Completion<Payload> completion, ErrorBlock error);
    // Trainees who have not evaluated the course (courseOrQuestion true) or not answered the
    // class's questionnaire (false).
    Request getNoEvaluatedList(const std::string& classId, int type, const Text& assessId, int page,
                               bool courseOrQuestion, Completion<Payload> completion,
                               ErrorBlock error);
    Request sendNoEvaluatedTips(const std::string& classId, const std::string& ids,
                                Completion<Payload> completion, ErrorBlock error);
    Request getEvaluatedDetail(const std::string& classId, int type, Completion<Payload> completion,
                               ErrorBlock error);
    Request getEvaluatedFeedback(const std::string& classId, int type, int page,
                                 Completion<Payload> completion, ErrorBlock error);
    Request getStudentEvaluation(const std::string& classId, Completion<Payload> completion,
                                 ErrorBlock error);
    Request submitEvaluationStudent(const std::string& classId, const nlohmann::json& contentArray,
                                    const Text& feedback, Completion<Payload> completion,
                                    ErrorBlock error);
    Request getSignupByCode(const std::string& code, Completion<Payload> completion,
                            ErrorBlock error);
    Request getSignupDetail(const std::string& classId, Completion<Payload> completion,
                            ErrorBlock error);
    Request setSignupUserInfo(Completion<Payload> completion, ErrorBlock error);
    Request submitSignup(const Text& classId, Completion<Payload> completion, ErrorBlock error);
    Request cancelSignup(const Text& classId, Completion<Payload> completion, ErrorBlock error);
    // The whole class in one page, whatever page is asked for.
    Request getAddressBook(const Text& classId, int page, Completion<Payload> completion,
                           ErrorBlock error);
    Request getAdminQuestionnairesWith(const Text& classId, Completion<Payload> completion,
                                       ErrorBlock error);
    Request adminUpdateClassQuestionnaireStatus(bool publish, const Text& trainId,
                                                const Text& proj_id, Completion<Payload> completion,
                                                ErrorBlock error);
    Request getQuestionnaireNotListWith(const Text& classId, const Text& proj_id, int page,
                                        Completion<Payload> completion, ErrorBlock error);
    Request sendNoQuestionnaireTips(const std::string& classId, const std::string& ids,
                                    Completion<Payload> completion, ErrorBlock error);
    Request getStuQuestionnairesWith(const Text& classId, Completion<Payload> completion,
                                     ErrorBlock error);

    // --- Online training services (KibHTTPEngine+Online.cpp). Every failure line goes to the
    // error level. An absent text argument is sent as the empty text.
    using Comments = std::vector<std::shared_ptr<WyxRevClassComment>>;
    Request online_revise_requestClassDetailWithClassId(
        const Text& classId, const Text& periodId, bool shouldUpdate,
        Completion<std::shared_ptr<WyxRevClassDetail>> completion, ErrorBlock error);
    Request online_revise_markClassWithClassId(const Text& classId, double mark,
                                               Completion<Payload> completion, ErrorBlock error);
    Request online_revise_getCertificateWithClassId(
        const Text& classId, const Text& periodId,
        Completion<std::shared_ptr<WyxRevCertificate>> completion, ErrorBlock error);
    Request online_revise_GetClassDetailForsSignUpWithCode(const Text& code, const Text& classId,
                                                           Completion<Payload> completion,
                                                           ErrorBlock error);
    // Enrolment and its cancellation go by class alone: the code is not sent.
    Request online_revise_SignUpClassWithCode(const Text& code, const Text& classId,
                                              Completion<Payload> completion, ErrorBlock error);
    Request online_revise_cancelSignUpClassWithCode(const Text& code, const Text& classId,
                                                    Completion<Payload> completion,
                                                    ErrorBlock error);
    Request online_revise_getCourseDetailWithCourseIds(const std::vector<std::string>& resourceIds,
                                                       Completion<Payload> completion,
                                                       ErrorBlock error);
    Request online_revise_taskInitWithTaskId(const Text& taskId, const Text& periodId,
                                             Completion<Payload> completion, ErrorBlock error);
    Request online_revise_taskUpdateProgressWithTaskId(const Text& taskId, const Text& periodId,
                                                       double progress,
                                                       Completion<Payload> completion,
                                                       ErrorBlock error);
    // Sends the knowledge site's address (setting "knowledgeSite.address").
    Request online_revise_requestQuestionnaireWithResId(const Text& resourceId,
                                                        Completion<Payload> completion,
                                                        ErrorBlock error);
    Request online_revise_getCourseProgressWithResId(const Text& resourceId,
                                                     Completion<Payload> completion,
                                                     ErrorBlock error);
    Request online_revise_requestClassCommentsWithClassId(const Text& classId, const Text& tag,
                                                          const std::shared_ptr<KibPage>& page,
                                                          Completion<Payload> completion,
                                                          ErrorBlock error);
    Request online_revise_requestClassSubCommentsWithCommentId(const Text& commentId,
                                                               const std::shared_ptr<KibPage>& page,
                                                               Completion<Payload> completion,
                                                               ErrorBlock error);
    Request online_revise_createCommentWithComment(
        const std::shared_ptr<WyxRevClassComment>& comment, Completion<Payload> completion,
        ErrorBlock error);
    // The target is a class's or a comment's id, sent in the form it came in.
    Request online_revise_isPraisedCommentOrClassWithId(const nlohmann::json& targetId,
                                                        const Text& praiseType,
                                                        Completion<Payload> completion,
                                                        ErrorBlock error);
    Request online_revise_praiseCommentOrClassWithId(const nlohmann::json& targetId,
                                                     const Text& praiseType,
                                                     Completion<Payload> completion,
                                                     ErrorBlock error);
    Request online_revise_depraiseCommentOrClassWithId(const nlohmann::json& targetId,
                                                       const Text& praiseType,
                                                       Completion<Payload> completion,
                                                       ErrorBlock error);
    // The same records come back, those the user has praised marked; a mark is never cleared.
    Request online_revise_requestPraiseConditionWithComments(const Comments& comments,
                                                             const Text& praiseType,
                                                             Completion<Comments> completion,
                                                             ErrorBlock error);

    // --- Subscription services (KibHTTPEngine+Subscribe.cpp). Every failure line but the read
    // check's goes to the error level. An absent text argument is sent as the empty text.
    using Subscriptions = std::vector<std::shared_ptr<WyxSubscription>>;
    using SubscriptionMenus = std::vector<std::shared_ptr<WyxSubscriptionMenu>>;
    // What the user's own lists give: topics for the type "topic", articles for "article".
    using MyCollected =
        std::variant<std::shared_ptr<ZoneTopicList>, std::shared_ptr<WyxSubscriptions>>;
    using MyCommented =
        std::variant<std::shared_ptr<ZoneTopicList>, std::shared_ptr<WyxArticleMyComments>>;
    Request subscribe_requestSubscriptionListWithCompletionBlock(
        Completion<Subscriptions> completion, ErrorBlock error);
    Request subscribe_searchSubscriptionWithId(const std::string& subscribeId,
                                               Completion<Payload> completion, ErrorBlock error);
    // Always names an iPhone, whatever the device.
    Request subscribe_subscribeSubscriptionWithId(const std::string& subscribeId,
                                                  Completion<Payload> completion, ErrorBlock error);
    Request subscribe_requestArticleDetailWithArticleId(const std::string& articleId,
                                                        Completion<Payload> completion,
                                                        ErrorBlock error);
    Request subscribe_requestHistoryWithSubscribeId(
        const std::string& subscribeId, const std::shared_ptr<KibPage>& page,
        Completion<std::shared_ptr<WyxSubscriptions>> completion, ErrorBlock error);
    // The ids of those messages the server knows as read, in its order; logs nothing.
    Request subscribe_checkMessageIsReadWithMsgIds(const std::vector<std::string>& messageIds,
                                                   Completion<nlohmann::json> completion,
                                                   ErrorBlock error);
    // Does not name the user; a reply that is no object gives no items.
    Request subscribe_requestSubscriptionMenuWithSubscribeId(
        const Text& subscribeId, Completion<SubscriptionMenus> completion, ErrorBlock error);
    Request subscribe_requestRecordClickeWithSubscribeId(const Text& subscribeId,
                                                         const Text& subscribeName,
                                                         const Text& menuId, unsigned long type,
                                                         Completion<Payload> completion,
                                                         ErrorBlock error);
    // Without a post date the number 0 is sent.
    Request subscribe_praiseArticleWithArticleId(const Text& articleId,
                                                 const std::optional<nlohmann::json>& postDate,
                                                 bool praiseOrCancel,
                                                 Completion<Payload> completion, ErrorBlock error);
    Request subscribe_collectArticleWithArticleId(const Text& articleId,
                                                  const std::optional<nlohmann::json>& postDate,
                                                  bool collectOrCancel,
                                                  Completion<Payload> completion, ErrorBlock error);
    Request subscribe_commentWithArticleId(const Text& articleId, const Text& content,
                                           Completion<Payload> completion, ErrorBlock error);
    Request subscribe_requestCommentsWithArticleId(
        const Text& articleId, const std::shared_ptr<KibPage>& page,
        Completion<std::shared_ptr<ZoneTopicList>> completion, ErrorBlock error);
    Request subscribe_reportArticleShareWithArticleId(
        const Text& articleId, Completion<std::shared_ptr<ZoneTopicList>> completion,
        ErrorBlock error);
    // For a type other than "topic" and "article" the completion is not called.
    Request subscribe_getMyCollectTopicOrArticleWithType(const Text& type,
                                                         const std::shared_ptr<KibPage>& page,
                                                         Completion<MyCollected> completion,
                                                         ErrorBlock error);
    Request subscribe_getMyCommentTopicOrArticleWithType(const Text& type,
                                                         const std::shared_ptr<KibPage>& page,
                                                         Completion<MyCommented> completion,
                                                         ErrorBlock error);

    // --- Revised class, attendance and mobile re-binding services
    // (KibHTTPEngine+Attendance.cpp, the operator's calls in KibHTTPEngine+Operator.cpp).
    // "now" in a payload is the main loop's clock in whole seconds times 1000, the period the
    // current part of the day; a date argument that is JSON null is sent as null.
    Request revise_getClassListWithStatus(const std::string& status,
                                          const std::optional<std::string>& searchKey,
                                          const std::shared_ptr<KibPage>& page,
                                          Completion<std::shared_ptr<KibClassList>> completion,
                                          ErrorBlock error);
    Request revise_getClassExtroInfoWithClassId(
        const std::optional<std::string>& classId,
        Completion<std::shared_ptr<KibTrainDetail>> completion, ErrorBlock error);
    Request revise_getClassInfoWithClassId(const std::optional<std::string>& classId,
                                           Completion<std::shared_ptr<KibTrain>> completion,
                                           ErrorBlock error);
    // A one-character role id goes with a leading "0".
    Request revise_updateUserWithtrainUserId(const std::optional<std::string>& trainUserId,
                                             const std::optional<std::string>& roleId,
                                             const std::optional<std::string>& checkStatus,
                                             Completion<Payload> completion, ErrorBlock error);
    // Without a trainee id the signed-in user signs in. The "iOS_SignIn" event, with the period
    // taken when the call was made, is logged before the page gets the payload.
    Request revise_stuSignUpWithCode(const std::optional<std::string>& code,
                                     const std::optional<std::string>& classId,
                                     const std::optional<std::string>& stuId,
                                     Completion<Payload> completion, ErrorBlock error);
    Request revise_stuSignUpDetailWithClassId(const std::optional<std::string>& classId,
                                              const std::shared_ptr<KibPage>& page,
                                              Completion<std::shared_ptr<WyxStuSignUps>> completion,
                                              ErrorBlock error);
    Request revise_adminCheckSignUpStatusWithClassId(
        const std::optional<std::string>& classId,
        Completion<std::shared_ptr<WyxAdminSignUp>> completion, ErrorBlock error);
    Request revise_adminStartSignUpWithClassId(
        const std::optional<std::string>& classId,
        Completion<std::shared_ptr<WyxAdminSignUp>> completion, ErrorBlock error);
    Request revise_adminSignDetailInfoWithClsssId(
        const std::optional<std::string>& classId, const std::shared_ptr<KibPage>& page,
        Completion<std::shared_ptr<WyxAdminSignInfos>> completion, ErrorBlock error);
    Request revise_adminGetTrainUserInfoWithClassId(
        const std::optional<std::string>& classId, const std::shared_ptr<KibPage>& page,
        const nlohmann::json& date, unsigned dayTime, long long signStatus,
        Completion<std::shared_ptr<WyxAdminUserInfos>> completion, ErrorBlock error);
    Request revise_adminBatchSignWithClassId(
        const std::optional<std::string>& classId, const nlohmann::json& date, unsigned dayTime,
        const std::vector<std::shared_ptr<WyxAdminUserInfo>>& batches,
        Completion<Payload> completion, ErrorBlock error);
    Request revise_adminPersonalSignStatusWithClassId(
        const std::optional<std::string>& classId, const std::optional<std::string>& userId,
        const std::shared_ptr<KibPage>& page, Completion<std::shared_ptr<WyxStuSignUps>> completion,
        ErrorBlock error);
    // Batches: the changed periods of the trainee's days, {"signStatus", "signDate", "time"}.
    Request revise_adminPersonalBatchSignWithClassId(const std::optional<std::string>& classId,
                                                     const std::optional<std::string>& userId,
                                                     const nlohmann::json& batches,
                                                     Completion<Payload> completion,
                                                     ErrorBlock error);
    Request revise_adminSingleQRScanWithClassId(const std::optional<std::string>& classId,
                                                const std::optional<std::string>& userId,
                                                Completion<Payload> completion, ErrorBlock error);
    Request revise_adminBatchQRScanWithBatch(
        const std::vector<std::shared_ptr<WyxAdminSignCommit>>& batch,
        Completion<Payload> completion, ErrorBlock error);
    // The mobile re-binding calls log nothing.
    Request revise_editMobileValidateWithIdentity(const std::string& identity,
                                                  const std::string& code,
                                                  Completion<Payload> completion, ErrorBlock error);
    Request revise_editMobileCleanCertificationWithIdentity(const std::string& identity,
                                                            const std::string& type,
                                                            Completion<Payload> completion,
                                                            ErrorBlock error);
    Request revise_editMobileBindWithType(const std::string& type, const std::string& identity,
                                          Completion<Payload> completion, ErrorBlock error);
    // The operator's open API, called directly with the plain call; none of them logs. The
    // addresses, application id and app secret are the settings "operator.oauthAddress",
    // "operator.openApiAddress", "operator.callbackAddress", "operator.appId" and
    // "operator.appSecret". The completion gets the reply's "access_token" or "token" (nothing
    // when the reply is no JSON object or lacks it); a failed transfer or HTTP status reaches
    // the error callback with its own code and text. A signed request whose fields the sign
    // cannot cover (text that is not ASCII) sends nothing: its error callback gets
    // kOperatorUnsignableCode on the next turn of the main loop, and no operation is returned.
    Request revise_editMobileGetAccesssTokenWithCompletionBlock(Completion<Payload> completion,
                                                                ErrorBlock error);
    // Sent with a "timestamp" of the main loop's clock in the device zone and its "sign".
    Request revise_editMobileGetTokenWithAccessToken(const std::string& accessToken,
                                                     Completion<Payload> completion,
                                                     ErrorBlock error);
    // The completion gets the whole reply (its "identifier" names the code); `exp_time` is not
    // sent.
    Request revise_editMobileGetCodeWithAccessToken(
        const std::string& accessToken, const std::string& token, const std::string& phone,
        const std::string& exp_time, Completion<nlohmann::json> completion, ErrorBlock error);

    const std::shared_ptr<OrvHTTPEngine>& engine() const { return engine_; }
    void setEngine(std::shared_ptr<OrvHTTPEngine> engine) { engine_ = std::move(engine); }

    // The wrapper convention: the cooked call, the failure logged as the call says and passed on
    // unchanged, the payload handed to `answered`.
    Request callService(const KibServiceCall& call, Completion<Payload> answered, ErrorBlock error);
    // The usual wrapper: the page gets `convert(payload)`. The conversion runs on every success,
    // with or without a completion, since some carry the call's own effects (an analytics event,
    // marks on the models the page passed in).
    template <class Value, class Convert>
    Request callService(const KibServiceCall& call, Convert convert, Completion<Value> completion,
                        ErrorBlock error) {
        return callService(
            call,
            [convert = std::move(convert),
             completion = std::move(completion)](const Payload& payload) {
                auto value = convert(payload);
                if (completion) completion(value);
            },
            std::move(error));
    }

    // A failure found before anything was sent: the error callback (if any) on the next turn of
    // the main loop; no request.
    static Request reportLater(ErrorBlock error, OrvRequestError why);

  private:
    static std::string resourceProxyAddress();

    std::shared_ptr<OrvHTTPEngine> engine_;
};
