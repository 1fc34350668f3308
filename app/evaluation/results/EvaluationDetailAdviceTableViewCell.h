#pragma once

#include <memory>
#include <string>

#include "app/evaluation/results/EvaluationDetailBaseTableViewCell.h"

// The detail's row into the trainees' advice: "学员建议", "更多" and the first advice on one line.
class EvaluationDetailAdviceTableViewCell : public EvaluationDetailBaseTableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationDetailAdviceTableViewCell";
    static constexpr const char* kName = "学员建议";
    static constexpr const char* kMore = "更多";
    static constexpr double kHeight = 76;

    EvaluationDetailAdviceTableViewCell();
    void setAdvice(std::string advice);
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }

  private:
    std::string advice_;
    std::shared_ptr<platform::Label> desLabel_;
};
