#pragma once

#include <memory>
#include <string>

#include "app/training/online/WyxClassDetailBaseController.h"

class WyxRevCertificate;

namespace platform {
class ImageView;
class Label;
class View;
}  // namespace platform

// "证书", the second tab of an online class: asked for every time it comes on screen, it shows
// the issued certificate's picture, the certificate's description while it is not issued, or
// that the period has none.
class WyxClassDetailCertificateController : public WyxClassDetailBaseController {
  public:
    static constexpr const char* kNoCertificate = "当前批次未开启证书";
    static constexpr const char* kFixedText = "证书尚未发放";
    static constexpr const char* kPicturePath = "/player/img/original/";

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) override;
    void reloadData() override { requestCer(); }
    void requestCer();
    void setCer(std::shared_ptr<WyxRevCertificate> cer);

    // The issued picture's address: the proxy, the path, the id as one escaped path segment.
    static std::string pictureAddress(const std::string& resId);

    const std::shared_ptr<WyxRevCertificate>& cer() const { return cer_; }
    const std::shared_ptr<platform::ImageView>& cerImageView() const { return cerImageView_; }
    const std::shared_ptr<platform::View>& cerUnreleaseView() const { return cerUnreleaseView_; }
    const std::shared_ptr<platform::Label>& desLabel() const { return desLabel_; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return statusLabel_; }
    const std::shared_ptr<platform::Label>& purposeLabel() const { return purposeLabel_; }

  private:
    std::shared_ptr<WyxRevCertificate> cer_;
    std::shared_ptr<platform::ImageView> cerImageView_;
    std::shared_ptr<platform::View> cerUnreleaseView_;
    std::shared_ptr<platform::Label> desLabel_;
    std::shared_ptr<platform::Label> statusLabel_;
    std::shared_ptr<platform::Label> purposeLabel_;
};
