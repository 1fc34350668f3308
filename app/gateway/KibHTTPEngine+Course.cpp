#include "app/course/model/KibCourseLearnProgress.h"
#include "app/course/model/KibCourseStatistic.h"
#include "app/course/model/KibCourses.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"

using P = KibPayload;

namespace {

constexpr const char* kStudyTarget = "2";

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::getCoursesWithClassId(
    const Text& classId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<KibCourses>> completion, ErrorBlock error) {
    return callService({kAppTarget, "kib.onlinecourse.newlist",
                        nlohmann::json::array(
                            {P::textOrEmpty(classId), P::currentUserId(), P::dictionaryOf(page)}),
                        "Get course list failed with error:%@"},
                       P::model<KibCourses>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::sendCourseStudyAndSave(
    const std::shared_ptr<KibCourseStatistic>& statistic, Completion<Payload> completion,
    ErrorBlock error) {
    // The players always fill all six values; a missing record sends six nulls rather than a
    // shorter array the server would misread.
    const auto record = statistic ? statistic : std::make_shared<KibCourseStatistic>();
    return callService({kStudyTarget, "study.saveandupdate", record->saveAndUpdatePayload(), "",
                        KibServiceCall::Log::None},
                       P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::sendCourseLearnProgress(
    const std::shared_ptr<KibCourseLearnProgress>& progress, Completion<bool> completion,
    ErrorBlock error) {
    const nlohmann::json record = progress ? progress->toDictionary() : nlohmann::json();
    return callService(
        {kStudyTarget, "learn.progress.sync", nlohmann::json::array({record}), "",
         KibServiceCall::Log::None},
        [](const Payload&) { return true; }, std::move(completion), std::move(error));
}
