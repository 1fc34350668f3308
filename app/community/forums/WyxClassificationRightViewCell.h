#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

class WyxClassification;

namespace platform {
class Label;
}

// A third-level forum in the right pane, from the layout named after the class: its title over
// a thin light grey line along the bottom.
class WyxClassificationRightViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxClassificationRightViewCell";
    static constexpr double kHeight = 45;

    WyxClassificationRightViewCell();

    const std::shared_ptr<WyxClassification>& classification() const { return classification_; }
    void setClassification(std::shared_ptr<WyxClassification> classification);
    std::shared_ptr<platform::Label> titleLabel() const { return titleLabel_.lock(); }

  private:
    friend struct WyxClassificationRightViewCellLayout;

    std::shared_ptr<WyxClassification> classification_;
    std::weak_ptr<platform::Label> titleLabel_;
};
