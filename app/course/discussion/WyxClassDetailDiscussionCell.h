#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class WyxRevTask;

namespace platform {
class Label;
}

// A row of the discussion tab's task list: the task's name on the tab's grey.
class WyxClassDetailDiscussionCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxClassDetailDiscussionCell";
    static constexpr double kHeight = 60;

    explicit WyxClassDetailDiscussionCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setTask(std::shared_ptr<WyxRevTask> task);
    const std::shared_ptr<WyxRevTask>& task() const { return task_; }
    const std::shared_ptr<platform::Label>& label() const { return label_; }

  protected:
    // The label's indent and font size, which tell a stage header from a task.
    WyxClassDetailDiscussionCell(platform::TableViewCellStyle style, std::string reuseIdentifier,
                                 double indent, double fontSize);

  private:
    std::shared_ptr<WyxRevTask> task_;
    std::shared_ptr<platform::Label> label_;
};
