#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A row of the older class list: the class picture, the name, and a state mark on classes that
// are not open yet ("class_checked" other than "0").
class KibClassListCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "classListCell";
    static constexpr double kNameWidth = 250;

    explicit KibClassListCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);
    void setClassName(const std::string& name, const std::string& state);
    // The name's height at 17 pt in 250 pt (at most 1000), plus 10, at least 60.
    static double heightFor(const std::string& name);

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ImageView>& stateImgView() const { return stateImgView_; }

    void layoutSubviews() override;

  private:
    std::shared_ptr<platform::ImageView> iconImgView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::ImageView> stateImgView_;
};
