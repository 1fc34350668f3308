#pragma once

#include "app/training/main/WyxClassMainRoutes.h"

class KibClass;

// Where each button of the older tab's class card leads for the class as the list gave it: a
// class under review ("user_checked" 1) refuses sign-in, evaluation and entering; the
// enrolment details and the evaluation tell the class's managers (roles 1, 2 and 3) from the
// others. The page and its tests read this one table.
class WyxClassListTrainRoutes {
  public:
    enum class Action { details, signUp, evaluate, enter, more, help };
    using Destination = WyxClassMainRoutes::Destination;

    static constexpr const char* kUnderReview = "培训班正在审核中...";
    static constexpr const char* kHelpPath = "/kib/v-help/h5/index.html";
    static constexpr long long kUnderReviewState = 1;

    static Destination destination(Action action, const KibClass& klass);
    // Head teacher, assistant or lecturer: the codes the card treats as the class's managers.
    static bool managesClass(long long roleCode);
};
