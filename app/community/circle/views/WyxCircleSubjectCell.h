#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class WyxCircleHomeModel;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A subject's row: its icon (from its address, under the circle pictures' key rule), its title
// and its description. Made from the layout of its own name.
class WyxCircleSubjectCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxCircleSubjectCell";
    static constexpr const char* kPlaceholderImage = "rev_default_circle";
    static constexpr double kHeight = 70;

    WyxCircleSubjectCell();

    const std::shared_ptr<WyxCircleHomeModel>& model() const { return model_; }
    void setModel(std::shared_ptr<WyxCircleHomeModel> model);

    std::shared_ptr<platform::ImageView> iconView() const { return iconView_.lock(); }
    std::shared_ptr<platform::Label> subjectTitleLabel() const { return subjectTitleLabel_.lock(); }
    std::shared_ptr<platform::Label> desLabel() const { return desLabel_.lock(); }

  private:
    friend struct WyxCircleSubjectCellLayout;

    std::shared_ptr<WyxCircleHomeModel> model_;
    std::weak_ptr<platform::ImageView> iconView_;
    std::weak_ptr<platform::Label> subjectTitleLabel_;
    std::weak_ptr<platform::Label> desLabel_;
};
