#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A row of the evaluation detail: an icon, a name and a score at the right, with the
// disclosure indicator.
class EvaluationDetailBaseTableViewCell : public platform::TableViewCell {
  public:
    static constexpr double kHeight = 46;

    explicit EvaluationDetailBaseTableViewCell(const std::string& identifier);

    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& scoreLabel() const { return scoreLabel_; }

  private:
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> scoreLabel_;
};
