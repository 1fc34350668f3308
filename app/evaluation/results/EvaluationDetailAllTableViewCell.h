#pragma once

#include "app/evaluation/results/EvaluationDetailItemTableViewCell.h"

// The overall satisfaction item at the top of the evaluation detail, in larger, bolder type.
class EvaluationDetailAllTableViewCell : public EvaluationDetailItemTableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationDetailAllTableViewCell";
    static constexpr const char* kIcon = "assessment_icon_whole";
    static constexpr double kHeight = 76;

    EvaluationDetailAllTableViewCell();
};
