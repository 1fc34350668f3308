#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"

class EvaluationStudentModel;
class EvaluationStudentViewController;
class WyxEvaluateStuThirdController;

namespace platform {
class SegmentedControl;
}

// "评估" of the older class list: "培训班评估" (the satisfaction form, given the class's courses
// only) and "个性化评估" (the web evaluations), both made at once and kept while switching. It
// fetches the class's evaluation once, when given the class.
class WyxEvaluateStuParentController : public TemplateViewController {
  public:
    static constexpr const char* kClassName = "WyxEvaluateStuParentController";
    static constexpr const char* kTitle = "评估";
    static constexpr const char* kFormSegment = "培训班评估";
    static constexpr const char* kWebSegment = "个性化评估";
    static constexpr double kBarHeight = 50;

    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

    void setClassId(std::string classId);
    const std::shared_ptr<EvaluationStudentModel>& model() const { return model_; }
    const std::shared_ptr<platform::SegmentedControl>& segControl() const { return segControl_; }
    const std::shared_ptr<EvaluationStudentViewController>& leftVC() const { return leftVC_; }
    const std::shared_ptr<WyxEvaluateStuThirdController>& rightVC() const { return rightVC_; }
    void showSegment(long segment);

  private:
    void segmentChanged();
    void modelArrived(std::shared_ptr<EvaluationStudentModel> model);
    void ensureChildren();
    void addChild(const std::shared_ptr<TemplateViewController>& child);
    platform::Rect childFrame();

    std::string classId_;
    std::shared_ptr<EvaluationStudentModel> model_;
    std::shared_ptr<platform::View> segmentView_;
    std::shared_ptr<platform::SegmentedControl> segControl_;
    std::shared_ptr<EvaluationStudentViewController> leftVC_;
    std::shared_ptr<WyxEvaluateStuThirdController> rightVC_;
};
