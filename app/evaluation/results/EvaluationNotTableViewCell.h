#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class EvaluationNotModel;

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// A trainee who has not taken part: head picture, name and the mark (set by the page; the
// mark itself takes no taps).
class EvaluationNotTableViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "EvaluationNotTableViewCell";
    static constexpr const char* kUnmarkedImage = "assessment_btn_chose_normal";
    static constexpr const char* kMarkedImage = "assessment_btn_chose_press";
    static constexpr double kHeight = 50;

    EvaluationNotTableViewCell();
    void setModel(std::shared_ptr<EvaluationNotModel> model);
    const std::shared_ptr<platform::Button>& markButton() const { return markButton_; }

  private:
    std::shared_ptr<EvaluationNotModel> model_;
    std::shared_ptr<platform::ImageView> iconView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Button> markButton_;
};
