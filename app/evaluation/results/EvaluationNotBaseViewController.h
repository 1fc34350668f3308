#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/framework/base/TemplateViewController.h"

// The base of the evaluation detail pages: the evaluation they show, and the bottom bar whose
// "查看未评估" opens the list of those who have not evaluated it.
class EvaluationNotBaseViewController : public TemplateViewController {
  public:
    static constexpr const char* kShowNotEvaluated = "查看未评估";

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    const std::string& classId() const { return classId_; }
    void setType(long long type) { type_ = type; }
    long long type() const { return type_; }
    void setAssessId(std::optional<std::string> assessId) { assessId_ = std::move(assessId); }
    const std::optional<std::string>& assessId() const { return assessId_; }

    // Adds the bar along the bottom of the page and hands it back.
    std::shared_ptr<platform::View> showBottomView();
    void showNoEvaluation();

  protected:
    std::string classId_;
    long long type_ = 0;
    std::optional<std::string> assessId_;
};
