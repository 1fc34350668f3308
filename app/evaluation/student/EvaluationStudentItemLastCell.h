#pragma once

#include "app/evaluation/student/EvaluationStudentItemTableViewCell.h"

// The last of two or more items, with more room below it.
class EvaluationStudentItemLastCell : public EvaluationStudentItemTableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationStudentItemLastCell";
    static constexpr double kRowHeight = kPadding + kStarsHeight + 25;
    EvaluationStudentItemLastCell() : EvaluationStudentItemTableViewCell(kIdentifier, kPadding) {}
};
