#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/media/CaptureMetadataOutput.h"

namespace platform {
class Button;
class CaptureSession;
}  // namespace platform

class WyxAdminSignCommit;

// The administrator's scanner of trainees' QR codes, read as `KibUserCode` (the form the mine
// tab draws them in). Each code stops the capture until its sign-in is answered. A refusal about
// the trainee (96111, 96112, 96116) is shown and dropped; any other failure queues the scan as it
// was made when the code was read (its moment and period), also when the page has gone before
// the answer.
class WyxAdminSignQRScanController : public TemplateViewController,
                                     public platform::CaptureMetadataOutputObjectsDelegate {
  public:
    static constexpr const char* kTitle = "扫码签到";
    static constexpr const char* kInvalidCode = "无效的二维码";
    static constexpr const char* kQueued = "扫描失败，已缓存到本地";
    static constexpr const char* kResultTitle = "签到结果";
    static constexpr unsigned kScanSound = 1106;
    // In the scan frame when the page cannot scan.
    static constexpr const char* kCameraRefused = "请在设备的\"设置-隐私-相机\"中允许访问相机。";
    static constexpr const char* kNoCamera = "此设备没有可用的相机，无法扫码签到。";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    const std::string& classId() const { return classId_; }
    const std::set<std::string>& sucSet() const { return sucSet_; }
    const std::shared_ptr<platform::CaptureSession>& session() const { return session_; }
    const std::shared_ptr<platform::View>& qrBorderView() const { return qrBorderView_; }

    // The scan frame's rect of interest in the camera's landscape coordinates, for a page of the
    // size shown at aspect fill from 1920 × 1080 frames.
    static platform::Rect rectOfInterest(platform::Size page, const platform::Rect& frame);
    // Whether a refusal about the trainee drops the scan rather than queueing it.
    static bool isRefusal(long long messageCode);

    void captureOutput(
        platform::CaptureMetadataOutput& output,
        const std::vector<std::shared_ptr<platform::MetadataMachineReadableCodeObject>>&
            metadataObjects) override;
    void resultBtnClicked();

  private:
    void setupCamera();
    void startCamera();
    // Why the page cannot scan, or nothing when it can.
    static const char* cameraProblem();
    void showCameraProblem(const char* text);
    void didScan(const std::string& text);
    void send(const std::shared_ptr<WyxAdminSignCommit>& scan);
    void restart();

    std::string classId_;
    std::set<std::string> sucSet_;
    std::shared_ptr<platform::CaptureSession> session_;
    std::shared_ptr<platform::CaptureMetadataOutput> output_;
    std::shared_ptr<platform::View> qrBorderView_;
    std::shared_ptr<platform::Button> resultBtn_;
    KibHTTPEngine::Request singleQRRequest_;
};
