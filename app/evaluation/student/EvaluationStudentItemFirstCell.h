#pragma once

#include "app/evaluation/student/EvaluationStudentItemTableViewCell.h"

// The first item under the overall row, with more room above it.
class EvaluationStudentItemFirstCell : public EvaluationStudentItemTableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationStudentItemFirstCell";
    static constexpr double kRowHeight = 25 + kStarsHeight + kPadding;
    EvaluationStudentItemFirstCell() : EvaluationStudentItemTableViewCell(kIdentifier, 25) {}
};
