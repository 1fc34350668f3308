#pragma once

#include <memory>

#include "app/evaluation/student/EvaluationStudentItemTableViewCell.h"

class EvaluationStudentModel;

namespace platform {
class TextView;
}

// The overall item's row: "整体满意度" until its item is set, its stars, and under them the
// trainee's text, every change of which goes into the model's feedback.
class EvaluationStudentItemTotalCell : public EvaluationStudentItemTableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationStudentItemTotalCell";
    static constexpr const char* kDefaultTitle = "整体满意度";
    static constexpr const char* kFeedbackPrompt = "您的学习体会、意见或建议";
    static constexpr double kTextHeight = 55;
    static constexpr double kRowHeight = kPadding + kStarsHeight + 10 + kTextHeight + kPadding;

    EvaluationStudentItemTotalCell();
    ~EvaluationStudentItemTotalCell() override;

    void setStudentModel(std::shared_ptr<EvaluationStudentModel> model);
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }

  private:
    std::shared_ptr<EvaluationStudentModel> studentModel_;
    std::shared_ptr<platform::TextView> textView_;
};
