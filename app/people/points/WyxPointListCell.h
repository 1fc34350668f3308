#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

class WyxActivity;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One activity that earned points: its icon, its scene, and its name with the points.
class WyxPointListCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxPointListCell";
    static constexpr const char* kPlaceholder = "Subscribe_article_default";
    static constexpr const char* kIconSuffix = "/resolution/140x66";
    // A longer name is cut to this many UTF-16 units and "...".
    static constexpr std::size_t kNameUnits = 10;

    WyxPointListCell();

    // The name line: the name, cut when longer than ten units, then four blanks, the points
    // and "分" when there are points.
    static std::string nameLine(const WyxActivity& activity);
    // The icon's address at the resource proxy; the resource id is one path piece.
    static std::string iconUrl(const WyxActivity& activity);

    void setActivity(const std::shared_ptr<WyxActivity>& activity);
    const std::shared_ptr<WyxActivity>& activity() const { return activity_; }
    std::shared_ptr<platform::ImageView> pointImageView() const { return pointImageView_.lock(); }
    std::shared_ptr<platform::Label> sceneLabel() const { return sceneLabel_.lock(); }
    std::shared_ptr<platform::Label> nameLabel() const { return nameLabel_.lock(); }

  private:
    friend struct WyxPointListCellLayout;
    std::shared_ptr<WyxActivity> activity_;
    std::weak_ptr<platform::ImageView> pointImageView_;
    std::weak_ptr<platform::Label> sceneLabel_;
    std::weak_ptr<platform::Label> nameLabel_;
};
