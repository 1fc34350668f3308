/*
 * Builds the requests for a class's courses and homework, and sends the learning records of the
 * course players. The two class lists share one payload order through classFirst, while study
 * records and course contents go to targets of their own. Reading calls log their failures; the
 * two that send records use Log::None and leave a failure to the error block.
 */
#include "app/course/model/KibCourseDetail.h"
#include "app/course/model/KibCourseLearnProgress.h"
#include "app/course/model/KibCourseStatistic.h"
#include "app/course/model/KibCourses.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/model/HomeworkList.h"

using P = KibPayload;

namespace {

// Used by both calls that report learning, the study record and the progress.
constexpr const char* kStudyTarget = "2";
constexpr const char* kKnowledgeTarget = "40004";

// The class comes first in the class's own lists.
nlohmann::json classFirst(const nlohmann::json& classId, const std::shared_ptr<KibPage>& page) {
    // Gives for example ["42", "7", {page record}] for class 42 and user 7. withUser is not used
    // because the place of the user is fixed here, behind the class.
    return nlohmann::json::array({classId, P::currentUserId(), P::dictionaryOf(page)});
}

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::getCoursesWithClassId(
    const Text& classId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<KibCourses>> completion, ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.onlinecourse.newlist", classFirst(P::textOrEmpty(classId), page),
         "Get course list failed with error:%@"},
        P::model<KibCourses>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::sendCourseStudyAndSave(
    const std::shared_ptr<KibCourseStatistic>& statistic, Completion<Payload> completion,
    ErrorBlock error) {
    // The players always fill all six values; a missing record sends six nulls rather than a
    // shorter array the server would misread.
    const auto record = statistic ? statistic : std::make_shared<KibCourseStatistic>();
    // The record lays out the whole payload itself, so nothing is wrapped around it here.
    return callService({kStudyTarget, "study.saveandupdate", record->saveAndUpdatePayload(), "",
                        KibServiceCall::Log::None},
                       P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::sendCourseLearnProgress(
    const std::shared_ptr<KibCourseLearnProgress>& progress, Completion<bool> completion,
    ErrorBlock error) {
    // Without a progress this is a JSON null, and the payload becomes [null] rather than an empty
    // array.
    const nlohmann::json record = progress ? progress->toDictionary() : nlohmann::json();
    // The parser ignores the answer's content: the completion's true means that an answer arrived,
    // not that a field in it confirmed the save.
    return callService(
        {kStudyTarget, "learn.progress.sync", nlohmann::json::array({record}), "",
         KibServiceCall::Log::None},
        [](const Payload&) { return true; }, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getHomeworkListWithClassId(
    const Text& classId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<HomeworkList>> completion, ErrorBlock error) {
    return callService({kAppTarget, "kib.job.list", classFirst(P::textOrEmpty(classId), page),
                        "Get homework list failed with error:%@"},
                       P::model<HomeworkList>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getCourseDetailWithCourseId(
    const Text& courseId, Completion<std::vector<std::shared_ptr<KibCourseDetail>>> completion,
    ErrorBlock error) {
    // The answer is a list even though one course is asked for, so the completion must cope with
    // several items or none.
    return callService({kKnowledgeTarget, "knowledge.resourcebag.getresourceitem",
                        nlohmann::json::array({P::textOrEmpty(courseId)}),
                        "Get course detail failed with error:%@"},
                       P::list<KibCourseDetail>, std::move(completion), std::move(error));
}
