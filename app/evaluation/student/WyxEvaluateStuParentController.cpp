/*
 * Hosts two child pages under a segment bar and feeds both from a single request. setClassId sets
 * it going: it keeps the id, sends the request and shows segment 0, which creates the children. It
 * uses the segment control directly, so viewDidLoad must have run before. When the answer arrives,
 * modelArrived divides the entries between the children by kind, while switching segments only
 * changes which child's view is visible.
 */
#include "app/evaluation/student/WyxEvaluateStuParentController.h"

#include <algorithm>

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
    // The success callback holds the container strongly so that the children can still be filled
    // when the answer comes. The failure callback only shows a message and needs no page.
    pageRequests().keep(KibHTTPEngine::sharedEngine()->getStudentEvaluation(
        classId_,
        [self](const KibHTTPEngine::Payload& answer) {
            // A missing payload is mapped as JSON null, and modelArrived accepts a null model, so
            // both cases still reach the children.
            self->modelArrived(platform::JsonModelMapper::map<EvaluationStudentModel>(
                                   answer.value_or(nlohmann::json()))
                                   .value);
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        }));
    segControl_->setSelectedSegmentIndex(0);
    // Called directly, so that showing the first child does not depend on the control reporting an
    // index set from code.
    showSegment(0);
}

void WyxEvaluateStuParentController::segmentChanged() {
    showSegment(segControl_->selectedSegmentIndex());
}

// Below the segment bar, as tall as the container is now.
platform::Rect WyxEvaluateStuParentController::childFrame() {
    const auto bounds = view()->bounds();
    // A container 600 high leaves 550 for the child, and one only 30 high gives 0 instead of -20.
    return {0, kBarHeight, bounds.size.width, std::max(0.0, bounds.size.height - kBarHeight)};
}

// Creates each child once and does nothing on later calls. Both showSegment and modelArrived call
// it, so neither depends on the other having run first.
void WyxEvaluateStuParentController::ensureChildren() {
    if (!leftVC_) {
        leftVC_ = platform::make<EvaluationStudentViewController>();
        leftVC_->setClassId(classId_);
        addChild(leftVC_);
    }
    if (!rightVC_) {
        rightVC_ = platform::make<WyxEvaluateStuThirdController>();
        rightVC_->setClassId(classId_);
        addChild(rightVC_);
    }
}

void WyxEvaluateStuParentController::addChild(
    const std::shared_ptr<TemplateViewController>& child) {
    addChildViewController(child);
    // Asking for the child's view here also gets it loaded, before modelArrived hands over any
    // data. The right child needs this, since its setArray uses a table created in its
    // viewDidLoad.
    child->view()->setFrame(childFrame());
    view()->addSubview(child->view());
}

// The children are made before the container is on screen; every layout pass of the container
// gives them the space it has then, so their bottom bars stay on the page.
void WyxEvaluateStuParentController::viewDidLayoutSubviews() {
    TemplateViewController::viewDidLayoutSubviews();
    segmentView_->setFrame({0, 0, view()->bounds().size.width, kBarHeight});
    TemplateViewController* children[] = {leftVC_.get(), rightVC_.get()};
    // A layout pass can come before setClassId has created the children, so the pointers may still
    // be null.
    for (auto* child : children)
        if (child) child->view()->setFrame(childFrame());
}

void WyxEvaluateStuParentController::showSegment(long segment) {
    ensureChildren();
    // Every value other than 0 selects the web list.
    const bool left = segment == 0;
    leftVC_->view()->setHidden(!left);
    rightVC_->view()->setHidden(left);
    view()->bringSubviewToFront((left ? leftVC_->view() : rightVC_->view()).get());
}

// Splits the entries by kind: one course, one personal and one learning entry give the form one
// and the web list two. Null entries and other kinds go to neither.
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
        // The model itself is narrowed to the courses, so the form shows and submits nothing else.
        // This has to come before the form's setModel, which decides from this list whether there
        // is content, and after the loop, which is still reading the old list.
        model_->setAssessList(courses);
    }
    ensureChildren();
    leftVC_->setModel(model_);
    rightVC_->setArray(std::move(web));
}
