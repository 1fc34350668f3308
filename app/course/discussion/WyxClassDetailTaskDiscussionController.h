#pragma once

#include "app/course/discussion/WyxClassDetailAllDiscussionController.h"

// One task's comments: titled with the task, no task labels, and its comments tagged with it.
class WyxClassDetailTaskDiscussionController : public WyxClassDetailAllDiscussionController {
  public:
    void setTask(std::shared_ptr<WyxRevTask> task) override;
    void rightBtnClicked() override;

  protected:
    void configureCell(WyxClassDetaillDiscussionContentCell& cell) override;
};
