#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
}

// The mine tab's second row: the user's QR code with the app icon over its centre. A cell
// draws its code once; a later id for the same cell leaves the picture as it is.
class WyxQRViewCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxQRViewCell";
    static constexpr const char* kCentreImage = "icon_40";
    static constexpr double kImageSize = 300;

    WyxQRViewCell();
    void awakeFromNib() override;

    void setUserId(const std::string& userId);
    const std::string& userId() const { return userId_; }
    const std::shared_ptr<platform::ImageView>& qrImageView() const { return qrImageView_; }

  private:
    friend struct WyxQRViewCellLayout;
    std::string userId_;
    std::shared_ptr<platform::ImageView> qrImageView_;
};
