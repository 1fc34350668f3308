#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

class EvaluationStudentCourseModel;

namespace platform {
class Button;
class Label;
class StarRatingView;
}  // namespace platform

// The open row of a course: its five stars, the word for them and "提交". Moving the stars
// writes the new score into the course at once.
class WyxRevEvaluateCourseCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxRevEvaluateCourseCell";
    static constexpr const char* kSubmitTitle = "提交";
    static constexpr double kHeight = 53;

    WyxRevEvaluateCourseCell();

    const std::shared_ptr<EvaluationStudentCourseModel>& courseModel() const {
        return courseModel_;
    }
    void setCourseModel(std::shared_ptr<EvaluationStudentCourseModel> model);
    void setSubmit(
        std::function<void(const std::shared_ptr<EvaluationStudentCourseModel>&)> submit) {
        submit_ = std::move(submit);
    }
    const std::shared_ptr<platform::StarRatingView>& stars() const { return stars_; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }

  private:
    void starsMoved();
    void submitTapped();

    std::shared_ptr<EvaluationStudentCourseModel> courseModel_;
    std::function<void(const std::shared_ptr<EvaluationStudentCourseModel>&)> submit_;
    std::shared_ptr<platform::StarRatingView> stars_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Button> submitButton_;
};
