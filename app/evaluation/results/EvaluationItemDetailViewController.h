#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/evaluation/results/EvaluationNotBaseViewController.h"

class EvaluationDetailModel;

namespace platform {
class StarRatingView;
}

// "评估详情" of one item or course: its average and how many gave it 5, 4, 3, 2 and 1 stars,
// laid out 0.01 s after the page loads.
class EvaluationItemDetailViewController : public EvaluationNotBaseViewController {
  public:
    static constexpr const char* kTitle = "评估详情";
    static constexpr const char* kIcon = "assessment_icon_whole";
    static constexpr double kLoadDelay = 0.01;

    void viewDidLoad() override;

    const std::shared_ptr<EvaluationDetailModel>& model() const { return model_; }
    void setModel(std::shared_ptr<EvaluationDetailModel> model) { model_ = std::move(model); }
    void delayLoadView();

    // "平均分 %0.2f".
    static std::string averageText(const EvaluationDetailModel& model);
    // "%@人".
    static std::string countText(long long count);

  private:
    std::shared_ptr<EvaluationDetailModel> model_;
    bool built_ = false;
};
