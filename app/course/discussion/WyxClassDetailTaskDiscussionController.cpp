/*
 * Narrows the comment list to one task: setTask also sets the title, the bar button opens the
 * editor with the task's tag, and configured cells lose their task label.
 */
#include "app/course/discussion/WyxClassDetailTaskDiscussionController.h"

#include "app/course/discussion/WyxClassDetaillDiscussionContentCell.h"
#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationItem.h"

void WyxClassDetailTaskDiscussionController::setTask(std::shared_ptr<WyxRevTask> task) {
    WyxClassDetailAllDiscussionController::setTask(std::move(task));
    // Reads the stored task, as the argument has been moved away.
    if (this->task())
        navigationItem().setTitle(platform::Json::text(this->task()->name()).value_or(""));
}

void WyxClassDetailTaskDiscussionController::rightBtnClicked() {
    openEditor(1, taskTag());
}

void WyxClassDetailTaskDiscussionController::configureCell(
    WyxClassDetaillDiscussionContentCell& cell) {
    cell.hideTaskLabel();
}
