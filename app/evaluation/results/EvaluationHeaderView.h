#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

class EvaluationModel;

namespace platform {
class Button;
class Label;
}  // namespace platform

// The summary card of a class's evaluation: the overall satisfaction and participation of the
// trainees (or, on the sponsor form, of the sponsors), and "查看" and "更多".
class EvaluationHeaderView : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationHeaderView";
    static constexpr const char* kTitle = "班级整体满意度";
    static constexpr const char* kScoreCaption = "平均分";
    static constexpr const char* kUnpublished = "未发布";
    static constexpr const char* kView = "查看";
    static constexpr const char* kMore = "更多";
    static constexpr double kHeight = 140;

    EvaluationHeaderView();

    void setHost(bool host) { host_ = host; }
    void setModel(std::shared_ptr<EvaluationModel> model);
    void setViewBlock(std::function<void()> block) { viewBlock_ = std::move(block); }
    void setMoreBlock(std::function<void()> block) { moreBlock_ = std::move(block); }
    const std::shared_ptr<platform::Label>& score() const { return score_; }
    const std::shared_ptr<platform::Label>& rateLabel() const { return rateLabel_; }
    const std::shared_ptr<platform::Label>& scoreLabel() const { return scoreLabel_; }

    // "参与率%0.0f%%" of done / total, at most 100 (0 without a total).
    static std::string participationLine(long long done, long long total);

    void viewMethod();
    void moreMethod();

  private:
    bool host_ = false;
    std::shared_ptr<EvaluationModel> model_;
    std::function<void()> viewBlock_;
    std::function<void()> moreBlock_;
    std::shared_ptr<platform::Label> rateLabel_;
    std::shared_ptr<platform::Label> scoreLabel_;
    std::shared_ptr<platform::Label> score_;
};
