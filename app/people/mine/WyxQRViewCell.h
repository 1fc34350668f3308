#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace platform {
class Image;
class ImageView;
}  // namespace platform

// The mine tab's second row: the user's QR code with the app icon over its centre. A cell
// draws its code once; a later id for the same cell leaves the picture as it is. The drawing
// runs on the shared work queue (the row is made while its tab may still be hidden, and the
// code is no part of the first frame); the picture is set on the main thread when it is done.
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
    void showCode(std::shared_ptr<const platform::Image> code);

    std::string userId_;
    std::shared_ptr<platform::ImageView> qrImageView_;
    // A code is being drawn: a later id waits for it rather than drawing another.
    bool drawing_ = false;
};
