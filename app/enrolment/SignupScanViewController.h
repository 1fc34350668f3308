#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/enrolment/SignupBaseViewController.h"
#include "app/enrolment/SignupScanViewControllerDelegate.h"
#include "platform/media/CaptureMetadataOutput.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class CaptureSession;
class CaptureVideoPreviewLayer;
class ImageView;
class Label;
}  // namespace platform

// The camera QR scanner. It stops at each code it reads: a class enrolment code it looks up
// itself, any other text goes to its listener, and without a listener it reports an invalid code
// and scans again a second later. A line sweeps the scan window while it scans. Without a
// camera it never scans; with the camera refused it says so and the alert leads back.
class SignupScanViewController : public SignupBaseViewController,
                                 public platform::CaptureMetadataOutputObjectsDelegate,
                                 public platform::AlertViewDelegate {
  public:
    static constexpr const char* kTitle = "培训班报名";
    static constexpr const char* kHintText = "将二维码放入框内，即可自动扫描";
    static constexpr const char* kInvalidCodeText = "无效的二维码";
    static constexpr const char* kInvalidOnlineText = "二维码无效,请重试";
    static constexpr const char* kCameraAlertTitle = "提示";
    static constexpr const char* kCameraAlertMessage =
        "请在设备的\"设置-隐私-相机\"中允许访问相机。";
    static constexpr long kCameraAlertTag = 79;
    static constexpr long kCoverTag = 89;
    static constexpr double kRescanDelay = 1.0;
    static constexpr double kLineInterval = 0.01;
    static constexpr double kLineStep = 0.6;
    // Half the sweep of the line about the scan window's centre.
    static constexpr double kLineReach = 107.5;
    // Texts holding these are class enrolment codes; the class id follows the last "=".
    static constexpr const char* kClassMarker = "getTrainingBasicToSignup";
    static constexpr const char* kOnlineClassMarker = "trainingonline";

    // What a scanned text asks for: a face-to-face or online class by its id, or neither.
    enum class Lookup { None, Class, OnlineClass };
    struct ScannedCode {
        Lookup lookup = Lookup::None;
        std::string classId;
    };
    static ScannedCode scannedCode(const std::string& text);

    ~SignupScanViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Starts a new capture when the camera may be used; the line moves again.
    void startSearch();
    void stopSearch();
    void moveLine();
    bool hasCamera() const;
    bool canSearch() const { return canSearch_; }
    bool isSearching() const;
    void goBack();

    std::shared_ptr<SignupScanViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<SignupScanViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<platform::ImageView>& lineImageView() const { return line_; }
    // The camera's picture under the page, made with each capture; null without a camera.
    const std::shared_ptr<platform::CaptureVideoPreviewLayer>& previewLayer() const {
        return preview_;
    }
    bool downDirection() const { return downDirection_; }

    void submitComplete(const std::optional<nlohmann::json>& reply, bool succ) override;
    void submitOnlineComplete(const std::optional<nlohmann::json>& reply, bool suc) override;

    void captureOutput(
        platform::CaptureMetadataOutput& output,
        const std::vector<std::shared_ptr<platform::MetadataMachineReadableCodeObject>>&
            metadataObjects) override;
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;

  private:
    void layoutScanWindow();
    void checkCamera();
    void setupCamera();
    void didScanText(const std::string& text);
    void startSearchLater();

    std::shared_ptr<platform::CaptureSession> session_;
    std::shared_ptr<platform::CaptureMetadataOutput> output_;
    std::shared_ptr<platform::CaptureVideoPreviewLayer> preview_;
    std::shared_ptr<platform::ImageView> line_;
    std::shared_ptr<platform::AlertView> cameraAlert_;
    platform::WeakRef<SignupScanViewControllerDelegate> delegate_;
    double windowCentre_ = 0;
    bool downDirection_ = true;
    // The line paused because the page went out of sight, to move again when it shows.
    bool lineHeldAway_ = false;
    bool canSearch_ = false;
};
