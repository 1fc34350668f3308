#pragma once

#include <memory>

#include "app/framework/base/WyxTemplateViewController.h"

class WyxRevClass;
class WyxRevTask;

namespace platform {
class Label;
}

// The homework of an online class's task: its name as the title, its text in the middle.
class WyxOLHomeworkViewController : public WyxTemplateViewController {
  public:
    static constexpr double kTextDelay = 0.2;

    void viewDidLoad() override;
    void setTask(std::shared_ptr<WyxRevTask> task);
    void setRevClass(std::shared_ptr<WyxRevClass> revClass) { revClass_ = std::move(revClass); }

    const std::shared_ptr<WyxRevTask>& task() const { return task_; }
    std::shared_ptr<platform::Label> label() const { return label_.lock(); }

  private:
    std::weak_ptr<platform::Label> label_;
    std::shared_ptr<WyxRevTask> task_;
    std::shared_ptr<WyxRevClass> revClass_;
};
