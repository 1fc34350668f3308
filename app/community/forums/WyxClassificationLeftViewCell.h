#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class WyxClassification;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A first-level forum in the left pane, from the layout named after the class: its round icon,
// its title, and an arrow shown while the row is selected.
class WyxClassificationLeftViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxClassificationLeftViewCell";
    static constexpr const char* kPlaceholderImage = "rev_default_circle";
    static constexpr const char* kArrowImage = "rev_classification_arrow";
    static constexpr double kHeight = 80;

    WyxClassificationLeftViewCell();

    void awakeFromNib() override;
    const std::shared_ptr<WyxClassification>& classification() const { return classification_; }
    void setClassification(std::shared_ptr<WyxClassification> classification);
    void setSelected(bool selected, bool animated) override;

    std::shared_ptr<platform::ImageView> iconView() const { return iconView_.lock(); }
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }
    std::shared_ptr<platform::ImageView> arrowView() const { return arrowView_.lock(); }

  private:
    friend struct WyxClassificationLeftViewCellLayout;

    std::shared_ptr<WyxClassification> classification_;
    std::weak_ptr<platform::ImageView> iconView_;
    std::weak_ptr<platform::Label> titleLabel_;
    std::weak_ptr<platform::ImageView> arrowView_;
};
