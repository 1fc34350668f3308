/*
 * Shows a task's name as the title at once and its text in a centred label a moment later. The
 * label is created in viewDidLoad(), so setTask() delays the text to let a call made before
 * loading still find it.
 */
#include "app/training/online/WyxOLHomeworkViewController.h"

#include "app/training/model/WyxRevTask.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

namespace {

constexpr double kSideMargin = 50;

}  // namespace

void WyxOLHomeworkViewController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    // A 375-point view leaves 275 points for the text between the margins.
    auto label = std::make_shared<platform::Label>(platform::Rect{
        kSideMargin, 0, std::max(0.0, bounds.width() - 2 * kSideMargin), bounds.height()});
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                               platform::autoresizing::FlexibleHeight);
    view()->addSubview(label);
    // Only a weak reference is kept; the view owns the label.
    label_ = label;
}

void WyxOLHomeworkViewController::setTask(std::shared_ptr<WyxRevTask> task) {
    task_ = std::move(task);
    navigationItem().setTitle(task_ ? platform::Json::text(task_->name()).value_or("") : "");
    platform::WeakRef<WyxOLHomeworkViewController> weakSelf(this);
    platform::RunLoop::main().postAfter(kTextDelay, [weakSelf] {
        auto self = weakSelf.lock();
        // Reads the task when the delay ends, so after two quick calls both callbacks show the
        // later task.
        if (!self || !self->task_) return;
        if (auto label = self->label_.lock())
            label->setText(platform::Json::text(self->task_->resName()).value_or(""));
    });
}
