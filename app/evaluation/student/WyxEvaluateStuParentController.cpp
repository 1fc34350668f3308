#include "app/evaluation/student/WyxEvaluateStuParentController.h"

#include "app/evaluation/model/EvaluationStudentModel.h"
#include "app/evaluation/student/EvaluationStudentViewController.h"
#include "app/evaluation/student/WyxEvaluateStuThirdController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StatusOverlay.h"

using M = EvaluationStudentCourseModel;

void WyxEvaluateStuParentController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    const auto bounds = view()->bounds();
    segmentView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, bounds.size.width, kBarHeight});
    segmentView_->setBackgroundColor(platform::Color::whiteColor());
    segControl_ = std::make_shared<platform::SegmentedControl>(
        std::vector<std::string>{kFormSegment, kWebSegment});
    segControl_->setFrame({40, 10, bounds.size.width - 80, 30});
    platform::TextAttributes selected;
    selected.foregroundColor = platform::Color::whiteColor();
    segControl_->setTitleTextAttributes(selected, platform::control_state::Selected);
    segControl_->addTarget(this, &WyxEvaluateStuParentController::segmentChanged,
                           platform::control_events::ValueChanged);
    segmentView_->addSubview(segControl_);
    view()->addSubview(segmentView_);
}

void WyxEvaluateStuParentController::setClassId(std::string classId) {
    classId_ = std::move(classId);
    auto self = platform::sharedFrom(this);
    KibHTTPEngine::sharedEngine()->getStudentEvaluation(
        classId_,
        [self](const KibHTTPEngine::Payload& answer) {
            self->modelArrived(platform::JsonModelMapper::map<EvaluationStudentModel>(
                                   answer.value_or(nlohmann::json()))
                                   .value);
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        });
    segControl_->setSelectedSegmentIndex(0);
    showSegment(0);
}

void WyxEvaluateStuParentController::segmentChanged() {
    showSegment(segControl_->selectedSegmentIndex());
}

void WyxEvaluateStuParentController::ensureChildren() {
    const auto bounds = view()->bounds();
    const platform::Rect below{0, kBarHeight, bounds.size.width, bounds.size.height - kBarHeight};
    if (!leftVC_) {
        leftVC_ = platform::make<EvaluationStudentViewController>();
        leftVC_->setClassId(classId_);
        addChildViewController(leftVC_);
        leftVC_->view()->setFrame(below);
        view()->addSubview(leftVC_->view());
    }
    if (!rightVC_) {
        rightVC_ = platform::make<WyxEvaluateStuThirdController>();
        rightVC_->setClassId(classId_);
        addChildViewController(rightVC_);
        rightVC_->view()->setFrame(below);
        view()->addSubview(rightVC_->view());
    }
}

void WyxEvaluateStuParentController::showSegment(long segment) {
    ensureChildren();
    const bool left = segment == 0;
    leftVC_->view()->setHidden(!left);
    rightVC_->view()->setHidden(left);
    view()->bringSubviewToFront((left ? leftVC_->view() : rightVC_->view()).get());
}

void WyxEvaluateStuParentController::modelArrived(std::shared_ptr<EvaluationStudentModel> model) {
    model_ = std::move(model);
    std::vector<std::shared_ptr<M>> courses;
    std::vector<std::shared_ptr<M>> web;
    if (model_) {
        for (const auto& entry : model_->assessList()) {
            if (!entry) continue;
            const auto kind = entry->kind();
            if (kind == M::kCourseKind) courses.push_back(entry);
            if (kind == M::kPersonalKind || kind == M::kLearningKind) web.push_back(entry);
        }
        model_->setAssessList(courses);
    }
    ensureChildren();
    leftVC_->setModel(model_);
    rightVC_->setArray(std::move(web));
}
