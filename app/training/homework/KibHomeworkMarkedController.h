/*
 * Declares the result page of a reviewed homework, whose views are made in viewDidLoad and filled
 * by setHomework, in that order.
 */
#pragma once

#include <memory>

#include "app/framework/base/TemplateViewController.h"

class Homework;

namespace platform {
class Button;
class Label;
class ScrollView;
class View;
}  // namespace platform

// "培训班作业" of a reviewed homework: the title and score on a blue band, the teacher's remark
// below, and a button to the homework's description.
class KibHomeworkMarkedController : public TemplateViewController {
  public:
    static constexpr const char* kTitle = "培训班作业";
    static constexpr const char* kDetailButton = "查看作业详情";

    void viewDidLoad() override;
    // Takes shared ownership, and may be called again to show another homework.
    void setHomework(std::shared_ptr<Homework> homework);
    void detailButtonClicked();

    // Null until setHomework has been given a homework; the view accessors below likewise return
    // null until viewDidLoad has run.
    const std::shared_ptr<Homework>& homework() const { return homework_; }
    const std::shared_ptr<platform::View>& topView() const { return topView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<platform::Label>& remarkLabel() const { return remarkLabel_; }
    const std::shared_ptr<platform::Button>& detailButton() const { return detailButton_; }

  private:
    // Kept after the labels are filled because detailButtonClicked passes it on.
    std::shared_ptr<Homework> homework_;
    std::shared_ptr<platform::View> topView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> scoreLabel_;
    // Its content height follows remarkLabel_, so a change to the remark's text has to update
    // both.
    std::shared_ptr<platform::ScrollView> remarkScroll_;
    std::shared_ptr<platform::Label> remarkLabel_;
    std::shared_ptr<platform::Button> detailButton_;
};
