#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/foundation/Observable.h"
#include "platform/ui/TableViewCell.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

class ZoneCircle;

// A row of the joined-circles list, made from the layout named after the class: the circle's
// round icon, its name, its creation date and an enter button that is enabled while the
// circle is not yet checked.
class KibHomeJoinedCircleCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "KibHomeJoinedCircleCell";
    static constexpr const char* kIconPath = "/player/img/open/";
    static constexpr const char* kIconResolution = "/resolution/120x120";

    KibHomeJoinedCircleCell();
    ~KibHomeJoinedCircleCell() override;

    void awakeFromNib() override;

    const std::shared_ptr<ZoneCircle>& zoneCircle() const { return zoneCircle_; }
    void setZoneCircle(std::shared_ptr<ZoneCircle> circle);
    // 0 for communities, 1 for circles, as in the list; it picks the icon's placeholder.
    unsigned long contentType() const { return contentType_; }
    void setContentType(unsigned long type) { contentType_ = type; }

    std::shared_ptr<platform::ImageView> iconImageView() const { return iconImageView_.lock(); }
    std::shared_ptr<platform::Label> circleTitleLabel() const { return circleTitleLabel_.lock(); }
    std::shared_ptr<platform::Label> timeLabel() const { return timeLabel_.lock(); }
    std::shared_ptr<platform::Button> enterButton() const { return enterButton_.lock(); }

    // The icon takes taps so that they do not select the row; it does nothing with them.
    void gestureTapped() {}

    // "创建时间:" and the day of the creation time (milliseconds since 1970) in the device's zone.
    static std::string creationText(const nlohmann::json& createdDate);

  private:
    friend struct KibHomeJoinedCircleCellLayout;

    void enterButtonEnabledChanged();

    std::weak_ptr<platform::ImageView> iconImageView_;
    std::weak_ptr<platform::Label> circleTitleLabel_;
    std::weak_ptr<platform::Label> timeLabel_;
    std::weak_ptr<platform::Button> enterButton_;
    std::shared_ptr<ZoneCircle> zoneCircle_;
    unsigned long contentType_ = 0;
    std::optional<platform::Observable<bool>::Token> enabledObservation_;
};
