#pragma once

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

// One time range of the filter menu: its text in white, a check mark at the right while the
// row is selected, and a thin grey line over every row but the first.
class ZoneMenuCell : public platform::TableViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "zoneMenuCell";
    static constexpr const char* kCheckImage = "zone_menu_selected_icon";

    ZoneMenuCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setTitle(const std::string& title, platform::IndexPath path);
    void setSelected(bool selected, bool animated) override;
    void setHighlighted(bool highlighted, bool animated) override;

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ImageView>& selectedImgView() const { return selectedImgView_; }
    const std::shared_ptr<platform::View>& line() const { return line_; }

    static platform::Color highlightColor();
    static platform::Color pressedColor();

  private:
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::ImageView> selectedImgView_;
    std::shared_ptr<platform::View> line_;
};
