#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/enrolment/SignupScanViewControllerDelegate.h"
#include "app/framework/base/TemplateViewController.h"
#include "platform/media/CaptureMetadataOutput.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class CaptureSession;
}

// The camera QR scanner. It stops at each code it reads: a class enrolment code it keeps for
// itself, any other text goes to its listener, and without a listener it reports an invalid code
// and scans again a second later. Its title is the opener's. Without a camera, or with the
// camera refused, it never scans.
class SignupScanViewController : public TemplateViewController,
                                 public platform::CaptureMetadataOutputObjectsDelegate {
  public:
    static constexpr const char* kInvalidCodeText = "无效的二维码";
    static constexpr double kRescanDelay = 1.0;
    // Texts holding these are class enrolment codes; the class id follows the last "=".
    static constexpr const char* kClassMarker = "getTrainingBasicToSignup";
    static constexpr const char* kOnlineClassMarker = "trainingonline";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Starts a new capture when the camera may be used.
    void startSearch();
    void stopSearch();
    bool hasCamera() const;
    bool canSearch() const { return canSearch_; }
    bool isSearching() const;

    std::shared_ptr<platform::ViewController> originController() const {
        return originController_.lock();
    }
    void setOriginController(platform::WeakRef<platform::ViewController> page) {
        originController_ = std::move(page);
    }
    std::shared_ptr<SignupScanViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<SignupScanViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void captureOutput(
        platform::CaptureMetadataOutput& output,
        const std::vector<std::shared_ptr<platform::MetadataMachineReadableCodeObject>>&
            metadataObjects) override;

  private:
    void setupCamera();
    void didScanText(const std::string& text);
    // Enrolment itself belongs to the enrolment pages; the scanner opens them with the class id.
    void openEnrolment(const std::string& text);

    std::shared_ptr<platform::CaptureSession> session_;
    std::shared_ptr<platform::CaptureMetadataOutput> output_;
    platform::WeakRef<platform::ViewController> originController_;
    platform::WeakRef<SignupScanViewControllerDelegate> delegate_;
    bool canSearch_ = false;
};
