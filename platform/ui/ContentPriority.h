#pragma once

#include "platform/ui/LayoutConstraint.h"

namespace platform {

class View;

enum class LayoutConstraintAxis { Horizontal = 0, Vertical = 1 };

namespace layout_priority {
constexpr double Medium = 500;
}  // namespace layout_priority

// How strongly a view keeps its intrinsic size along an axis against weaker edges and bounds:
// hugging refuses to grow it (250 unless set), compression resistance refuses to shrink it
// (750 unless set). The constraint solver reads them; a view keeps what was set on it.
class ContentPriority {
  public:
    static double contentHuggingPriorityForAxis(const View& view, LayoutConstraintAxis axis);
    static void setContentHuggingPriority(View& view, double priority, LayoutConstraintAxis axis);
    static double contentCompressionResistancePriorityForAxis(const View& view,
                                                              LayoutConstraintAxis axis);
    static void setContentCompressionResistancePriority(View& view, double priority,
                                                        LayoutConstraintAxis axis);
};

}  // namespace platform
