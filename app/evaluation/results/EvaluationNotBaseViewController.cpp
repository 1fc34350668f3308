#include "app/evaluation/results/EvaluationNotBaseViewController.h"

#include "app/evaluation/EvaluationBottomBar.h"
#include "app/evaluation/results/EvaluationNotListViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<platform::View> EvaluationNotBaseViewController::showBottomView() {
    auto bar = EvaluationBottomBar::make(*view());
    auto button = EvaluationBottomBar::pillButton(kShowNotEvaluated, bar->bounds());
    button->addTarget(this, &EvaluationNotBaseViewController::showNoEvaluation,
                      platform::control_events::TouchUpInside);
    bar->addSubview(button);
    return bar;
}

void EvaluationNotBaseViewController::showNoEvaluation() {
    auto page = platform::make<EvaluationNotListViewController>();
    page->setClassId(classId_);
    page->setType(type_);
    page->setAssessId(assessId_);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
