// The course page table and the review placeholder, which no page opens: the registry opens
// them by class name. The table is given a class id and a task id and loads what an owner
// would give it: the class detail (its introduction, the task) and the task's chapters.
#include "app/course/model/KibCourseDetail.h"
#include "app/course/table/WyxCourseDeatilReviewController.h"
#include "app/course/table/WyxRevCourseTableViewController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"
#include "platform/ui/StatusOverlay.h"

namespace {

using Page = WyxRevCourseTableViewController;

std::optional<std::string> textArgument(const KibPageArguments& arguments, std::string_view key) {
    return platform::Json::text(KibPageRegistry::argument(arguments, key));
}

// Returns the first task with the given id, and null when the detail has no task list or none
// matches. A task without an id does not match even an empty taskId, because an empty optional
// never equals a string.
std::shared_ptr<WyxRevTask> taskNamed(const WyxRevClassDetail& detail, const std::string& taskId) {
    if (!detail.tasks()) return nullptr;
    for (const auto& task : *detail.tasks()) {
        if (task && platform::Json::text(task->taskId()) == taskId) return task;
    }
    return nullptr;
}

void showError(const OrvRequestError& error) {
    platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
}

// Needs a page whose task is set, as the chapters are asked for by the task's resId. The callback
// holds the page weakly, so a late answer does not touch a page that is gone.
void loadChapters(const std::shared_ptr<Page>& page) {
    platform::WeakRef<Page> weakPage(page.get());
    page->pageRequests().keep(KibHTTPEngine::sharedEngine()->getCourseDetailWithCourseId(
        platform::Json::text(page->task()->resId()),
        [weakPage](const std::vector<std::shared_ptr<KibCourseDetail>>& chapters) {
            if (auto page = weakPage.lock()) page->setDetailCourses(chapters);
        },
        &showError));
}

void configureCourseTable(Page& page, const KibPageArguments& arguments) {
    // Copied out of the arguments, since the answer comes after this function has returned and the
    // reference may no longer hold.
    const auto taskId = textArgument(arguments, "taskId").value_or("");
    platform::WeakRef<Page> weakPage(&page);
    page.pageRequests().keep(
        KibHTTPEngine::sharedEngine()->online_revise_requestClassDetailWithClassId(
            textArgument(arguments, "classId"), textArgument(arguments, "periodId"), false,
            [weakPage, taskId](const std::shared_ptr<WyxRevClassDetail>& detail) {
                auto page = weakPage.lock();
                if (!page || !detail) return;
                // An unknown task id sets a null task. The class detail is still shown to the
                // page, but no chapters are loaded, which keeps loadChapters() from reading
                // through null.
                page->setTask(taskNamed(*detail, taskId));
                page->setClassDetail(detail);
                if (page->task()) loadChapters(page);
            },
            &showError));
}

// The table is registered with a function that fills it from its arguments; the review page takes
// none, as it finds its address by itself in viewDidLoad().
void registerPages(KibPageRegistry& registry) {
    registry.registerPageClass<Page>(Page::kClassName, &configureCourseTable);
    registry.registerPageClass<WyxCourseDeatilReviewController>(
        WyxCourseDeatilReviewController::kClassName);
}

// Constructing this object at program start is what hands registerPages() to the registry.
const KibPageRegistry::Registration kPages(&registerPages);

}  // namespace
