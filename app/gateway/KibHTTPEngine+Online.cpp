/*
 * Sends the online class requests: class detail, sign-up, tasks, questionnaires, comments and
 * praise. A method packs its arguments in the order the service expects, picks one of three
 * targets and passes the callbacks to callService. Calls with a model converter give the
 * completion a typed object; those without one give it the payload. Two methods do more than
 * forward: the questionnaire request can end before anything is sent, and the praise condition
 * request writes the reply's marks into the comments it was given.
 */
#include "app/course/model/WyxRevClassComment.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/training/model/WyxRevCertificate.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "platform/foundation/Settings.h"

using P = KibPayload;

namespace {

// A positional payload (an initializer list of two would otherwise read as an object).
nlohmann::json args(std::initializer_list<nlohmann::json> values) {
    // Starting from an explicit array and appending keeps each value as one element, nested lists
    // included: the ids [7, 9] and the user "u1" become [[7, 9], "u1"], not a flat list of three.
    nlohmann::json payload = nlohmann::json::array();
    for (const auto& value : values) payload.push_back(value);
    return payload;
}

// Services named "training." and "task." go to kOnlineTarget, "knowledge." and "questionnaire." to
// the knowledge target, and "learn." to kLearningTarget; a new call has to pair its service name
// with the matching target.
constexpr const char* kOnlineTarget = "40017";
constexpr const char* kHTTPEngineOnlineKnowledgeTarget = "40004";
constexpr const char* kLearningTarget = "2";
constexpr auto kError = KibServiceCall::Log::Error;
// A questionnaire address asked for in a build that names no knowledge site.
constexpr std::int64_t kNoKnowledgeSiteCode = -1001;
constexpr const char* kNoKnowledgeSiteMessage = "knowledgeSite.address is not set";

// Keeps an absent text from dropping out of the array, which would shift the later arguments by
// one place.
nlohmann::json text(const KibHTTPEngine::Text& value) {
    return P::textOrEmpty(value);
}

// Marks the comments that a praise record names; no mark is taken away.
void markPraised(const KibHTTPEngine::Comments& comments, const KibPayload::Answer& records) {
    // An absent or non-array answer leaves the comments as they were and is not treated as an
    // error.
    if (!records || !records->is_array()) return;
    for (const auto& record : *records) {
        // The key is tested first because the const operator[] of nlohmann::json has no defined
        // result for a missing key.
        if (!record.is_object() || !record.contains("targetid")) continue;
        for (const auto& comment : comments) {
            // The search goes on after a match, so two comments with the same id are both marked.
            // JSON equality respects types: an id of 5 does not match a targetid of "5".
            if (comment && comment->id() == record["targetid"]) comment->setIsPraised(true);
        }
    }
}

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::online_revise_requestClassDetailWithClassId(
    const Text& classId, const Text& periodId, bool shouldUpdate,
    Completion<std::shared_ptr<WyxRevClassDetail>> completion, ErrorBlock error) {
    return callService({kOnlineTarget, "training.queryinfobystudent",
                        args({text(classId), text(periodId), P::currentUserId(), shouldUpdate}),
                        "online revise Get class detail failed with error:%@", kError},
                       P::model<WyxRevClassDetail>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_markClassWithClassId(
    const Text& classId, double mark, Completion<Payload> completion, ErrorBlock error) {
    return callService(
        {kOnlineTarget, "training.score", args({text(classId), P::currentUserId(), mark}),
         "online revise mark class failed with error:%@", kError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_getCertificateWithClassId(
    const Text& classId, const Text& periodId,
    Completion<std::shared_ptr<WyxRevCertificate>> completion, ErrorBlock error) {
    return callService({kOnlineTarget, "training.certificatefind",
                        args({text(classId), text(periodId), P::currentUserId()}),
                        "online revise get certificate failed with error:%@", kError},
                       P::model<WyxRevCertificate>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_GetClassDetailForsSignUpWithCode(
    const Text& code, const Text& classId, Completion<Payload> completion, ErrorBlock error) {
    // The class goes first in the payload although code is the first parameter; swapping the two
    // would still compile, as both are Text.
    return callService(
        {kOnlineTarget, "training.queryinfo", args({text(classId), text(code), P::currentUserId()}),
         "online revise get class detail for sign up failed with error:%@", kError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_SignUpClassWithCode(
    const Text&, const Text& classId, Completion<Payload> completion, ErrorBlock error) {
    return callService({kOnlineTarget, "training.signup", args({text(classId), P::currentUserId()}),
                        "online revise sign up failed with error:%@", kError},
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_cancelSignUpClassWithCode(
    const Text&, const Text& classId, Completion<Payload> completion, ErrorBlock error) {
    return callService(
        {kOnlineTarget, "training.signcancle", args({text(classId), P::currentUserId()}),
         "online revise cancel sign up failed with error:%@", kError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_getCourseDetailWithCourseIds(
    const std::vector<std::string>& resourceIds, Completion<Payload> completion, ErrorBlock error) {
    // The id list is one nested argument: ids "r1" and "r2" for user "u1" give [["r1", "r2"],
    // "u1"], and an empty list still gives [[], "u1"].
    return callService(
        {kHTTPEngineOnlineKnowledgeTarget, "knowledge.resourcebag.getresoucebagbyids",
         args({resourceIds, P::currentUserId()}),
         "online revise get course detail failed with error:%@", kError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_taskInitWithTaskId(
    const Text& taskId, const Text& periodId, Completion<Payload> completion, ErrorBlock error) {
    return callService(
        {kOnlineTarget, "task.init", args({text(taskId), text(periodId), P::currentUserId()}),
         "online revise init task failed with error:%@", kError},
        std::move(completion), std::move(error));
}

// Unlike the task start, the progress names the user before the period.
KibHTTPEngine::Request KibHTTPEngine::online_revise_taskUpdateProgressWithTaskId(
    const Text& taskId, const Text& periodId, double progress, Completion<Payload> completion,
    ErrorBlock error) {
    // Task "t1" in period "p1" at progress 0.5 for user "u1" is sent as ["t1", "u1", "p1", 0.5],
    // while starting the same task sends ["t1", "p1", "u1"].
    return callService({kOnlineTarget, "task.progressupdate",
                        args({text(taskId), P::currentUserId(), text(periodId), progress}),
                        "online revise update task failed with error:%@", kError},
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_requestQuestionnaireWithResId(
    const Text& resourceId, Completion<Payload> completion, ErrorBlock error) {
    // Read at each call rather than kept, so a changed setting takes effect with the next
    // questionnaire.
    const std::string site = platform::Settings::shared().string("knowledgeSite.address");
    // The server has no address for an empty site: a build that names none sends nothing, and
    // the error callback hears of it on the next turn of the main loop.
    if (site.empty()) {
        OrvRequestError why;
        why.setMessageCode(kNoKnowledgeSiteCode);
        why.setMessage(kNoKnowledgeSiteMessage);
        // error is moved here and again in the call below; the return keeps the two moves on
        // separate paths.
        return reportLater(std::move(error), std::move(why));
    }
    return callService({kHTTPEngineOnlineKnowledgeTarget, "questionnaire.answerquestionnair",
                        args({text(resourceId), P::currentUserId(), site}),
                        "online revise get questionnaire failed with error:%@", kError},
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_getCourseProgressWithResId(
    const Text& resourceId, Completion<Payload> completion, ErrorBlock error) {
    // The payload comes from KibPayload::withUser instead of args, so the user's place in it is
    // decided there, not by this method.
    return callService(
        {kLearningTarget, "learn.progress.findbyuserandresourceid", P::withUser({text(resourceId)}),
         "online revise get course progress failed with error:%@", kError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_requestClassCommentsWithClassId(
    const Text& classId, const Text& tag, const std::shared_ptr<KibPage>& page,
    Completion<Payload> completion, ErrorBlock error) {
    // No user id is sent: the comments are asked for by class, tag and page alone.
    return callService({kOnlineTarget, "training.comment.querycomment",
                        args({text(classId), text(tag), P::dictionaryOf(page)}),
                        "online revise Get class comments failed with error:%@", kError},
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_requestClassSubCommentsWithCommentId(
    const Text& commentId, const std::shared_ptr<KibPage>& page, Completion<Payload> completion,
    ErrorBlock error) {
    // The third argument is a constant, so callers of this method cannot ask for another order.
    return callService({kOnlineTarget, "training.comment.querysubcomment",
                        args({text(commentId), P::dictionaryOf(page), "DESC"}),
                        "online revise Get class subcomments failed with error:%@", kError},
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_createCommentWithComment(
    const std::shared_ptr<WyxRevClassComment>& comment, Completion<Payload> completion,
    ErrorBlock error) {
    // json::array forces a one-element list around the comment's dictionary; passing the
    // dictionary alone would change the payload from [{...}] to {...}.
    return callService({kOnlineTarget, "training.comment.submit",
                        nlohmann::json::array({P::dictionaryOf(comment)}),
                        "online revise create class comments failed with error:%@", kError},
                       std::move(completion), std::move(error));
}

// The query, praise and withdraw calls share the layout target, user, praise type and differ in
// the service name, so a change of layout concerns all three. targetId is JSON rather than Text,
// so a numeric id stays a number.
KibHTTPEngine::Request KibHTTPEngine::online_revise_isPraisedCommentOrClassWithId(
    const nlohmann::json& targetId, const Text& praiseType, Completion<Payload> completion,
    ErrorBlock error) {
    return callService(
        {kOnlineTarget, "training.praise.querypraise",
         args({targetId, P::currentUserId(), text(praiseType)}),
         "online revise request is praised comment or class failed with error:%@", kError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_praiseCommentOrClassWithId(
    const nlohmann::json& targetId, const Text& praiseType, Completion<Payload> completion,
    ErrorBlock error) {
    return callService(
        {kOnlineTarget, "training.praise.addtopraise",
         args({targetId, P::currentUserId(), text(praiseType)}),
         "online revise request praise comment or class failed with error:%@", kError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_depraiseCommentOrClassWithId(
    const nlohmann::json& targetId, const Text& praiseType, Completion<Payload> completion,
    ErrorBlock error) {
    return callService(
        {kOnlineTarget, "training.praise.canclepraise",
         args({targetId, P::currentUserId(), text(praiseType)}),
         "online revise request depraise comment or class failed with error:%@", kError},
        std::move(completion), std::move(error));
}

// Answers with the comments passed in, not with the records of the reply. They are marked before
// the completion runs, so it can read the praise state from them directly.
KibHTTPEngine::Request KibHTTPEngine::online_revise_requestPraiseConditionWithComments(
    const Comments& comments, const Text& praiseType, Completion<Comments> completion,
    ErrorBlock error) {
    // One request covers the whole list. A missing comment contributes null, which keeps ids
    // aligned with comments: ids 7 and 9 with a gap between them become [7, null, 9].
    nlohmann::json ids = nlohmann::json::array();
    for (const auto& comment : comments) ids.push_back(comment ? comment->id() : nullptr);
    return callService(
        {kOnlineTarget, "training.praise.morepraise",
         args({ids, P::currentUserId(), text(praiseType)}),
         "online revise request class comments praise condition failed with error:%@", kError},
        [comments](const Payload& records) {
            // The lambda holds its own copy of the list, because the caller's reference may be
            // gone when the reply arrives. The entries are pointers, so the marks appear on the
            // caller's comment objects. If the reply names just targetid 9, comment 9 is marked,
            // comment 7 keeps its earlier state, and the list returned has the same length and
            // order.
            markPraised(comments, records);
            return comments;
        },
        std::move(completion), std::move(error));
}
