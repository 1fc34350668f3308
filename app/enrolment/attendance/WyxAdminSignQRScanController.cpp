/*
 * Runs the camera as a QR scanner and turns each code read into one sign-in request. A read stops
 * the capture session, didScan turns the text into a user id and a record, and send posts it; the
 * session starts again on an unreadable code or when the answer arrives. Accepted ids gather in
 * sucSet_, refusals about the trainee are dropped, and other failures go to WyxAdminSignQueue. The
 * results page gets the accepted ids and the class id, and reads the queue for itself.
 */
#include "app/enrolment/attendance/WyxAdminSignQRScanController.h"

#include "app/enrolment/KibQRCapture.h"
#include "app/enrolment/attendance/WyxAdminSignQRScanResultController.h"
#include "app/enrolment/attendance/WyxAdminSignQueue.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/model/WyxAdminSignCommit.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/people/qr/KibUserCode.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureSession.h"
#include "platform/media/CaptureVideoPreviewLayer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// The frame is landscape, so 1920 lies along the height of the upright page. Both numbers must
// match the preset passed in setupCamera, or the scanned area drifts away from the drawn frame.
constexpr double kFrameWidth = 1920;
constexpr double kFrameHeight = 1080;
constexpr double kBorderSize = 220;

}  // namespace

// Scales the frame to fractions of the camera picture and swaps the axes: the page's y becomes the
// picture's x. On a 400 × 600 page the centred frame is at x 90, y 190; D is 711.1, so the result
// is about {0.345, 0.225, 0.309, 0.55}.
platform::Rect WyxAdminSignQRScanController::rectOfInterest(platform::Size page,
                                                            const platform::Rect& frame) {
    const double W = page.width;
    const double H = page.height;
    const double x = frame.origin.x, y = frame.origin.y;
    const double w = frame.size.width, h = frame.size.height;
    if (H / W < kFrameWidth / kFrameHeight) {
        // The page is squatter than the picture, so the picture fills the width and overhangs the
        // top and bottom by (D - H) / 2 each. That overhang is added to y because fractions count
        // from the picture's edge, not the page's.
        const double D = W * kFrameWidth / kFrameHeight;
        return {(y + (D - H) / 2) / D, x / W, h / D, w / W};
    }
    // Here the picture fills the height and overhangs the sides. On a 400 × 800 page E is 450, so
    // 25 is cut from each side and a frame at x 90 starts at (90 + 25) / 450, about 0.256.
    const double E = H * kFrameHeight / kFrameWidth;
    return {y / H, (x + (E - W) / 2) / E, h / H, w / E};
}

// The results page applies the same test to a failed resend, so a code added here also makes that
// page drop scans from the queue.
bool WyxAdminSignQRScanController::isRefusal(long long messageCode) {
    return messageCode == 96111 || messageCode == 96112 || messageCode == 96116;
}

void WyxAdminSignQRScanController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
    const auto size = view()->bounds().size;
    qrBorderView_ = std::make_shared<platform::View>(platform::Rect{
        (size.width - kBorderSize) / 2, (size.height - kBorderSize) / 2, kBorderSize, kBorderSize});
    WyxSignLook::hairlineBorder(*qrBorderView_, 0);
    view()->addSubview(qrBorderView_);
    resultBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    resultBtn_->setFrame({(size.width - 160) / 2, qrBorderView_->frame().maxY() + 30, 160, 40});
    resultBtn_->setTitle(kResultTitle, platform::control_state::Normal);
    WyxSignLook::hairlineBorder(*resultBtn_, 5);
    resultBtn_->addTarget(this, &WyxAdminSignQRScanController::resultBtnClicked,
                          platform::control_events::TouchUpInside);
    view()->addSubview(resultBtn_);
    // Checked after the frame and the button exist, because the message is placed inside the
    // frame. Leaving here keeps session_ and output_ null.
    if (const char* problem = cameraProblem()) return showCameraProblem(problem);
    startCamera();
}

// Looks for a device before asking about permission, so a device without a camera gets its own
// words. Any status other than denied or restricted returns null, and the page goes on to start
// the camera.
const char* WyxAdminSignQRScanController::cameraProblem() {
    using platform::CaptureDevice;
    if (!CaptureDevice::defaultDeviceWithMediaType(platform::MediaTypeVideo)) return kNoCamera;
    const auto status = CaptureDevice::authorizationStatusForMediaType(platform::MediaTypeVideo);
    if (status == platform::AuthorizationStatus::Denied ||
        status == platform::AuthorizationStatus::Restricted)
        return kCameraRefused;
    return nullptr;
}

// The words take the scan frame's place; the results button stays, for the queued scans.
void WyxAdminSignQRScanController::showCameraProblem(const char* text) {
    auto label = std::make_shared<platform::Label>(qrBorderView_->bounds().insetBy(10, 10));
    label->setText(text);
    label->setNumberOfLines(0);
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setTextColor(platform::Color::whiteColor());
    label->setFont(platform::Font::systemFontOfSize(15));
    qrBorderView_->addSubview(label);
}

void WyxAdminSignQRScanController::startCamera() {
    const auto size = view()->bounds().size;
    // Has to come first: the preview is built on session_ and the scan area is set on output_, and
    // both are null until this returns.
    setupCamera();
    // The picture shows only inside the scan frame; the rest of the page stays black.
    auto preview = platform::CaptureVideoPreviewLayer::layerWithSession(session_);
    // rectOfInterest assumes this gravity; with another one its overhang sums would no longer fit
    // what is shown.
    preview->setVideoGravity(platform::LayerVideoGravityResizeAspectFill);
    preview->setFrame(view()->bounds());
    auto mask = std::make_shared<platform::Layer>();
    mask->setFrame(qrBorderView_->frame());
    preview->setMask(mask);
    // Index 0 puts the picture beneath the scan frame and the results button, which were added
    // earlier.
    view()->layer().insertSublayer(preview, 0);
    output_->setRectOfInterest(rectOfInterest(size, qrBorderView_->frame()));
    session_->startRunning();
}

void WyxAdminSignQRScanController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    view()->setBackgroundColor(platform::Color::blackColor());
}

void WyxAdminSignQRScanController::setupCamera() {
    auto capture = KibQRCapture::make(platform::CaptureSessionPreset1920x1080, this);
    session_ = std::move(capture.session);
    output_ = std::move(capture.output);
}

void WyxAdminSignQRScanController::captureOutput(
    platform::CaptureMetadataOutput&,
    const std::vector<std::shared_ptr<platform::MetadataMachineReadableCodeObject>>& objects) {
    // With nothing usable read, the session is left running. When several codes are in view, the
    // first one is taken and the rest are ignored.
    if (objects.empty() || !objects.front()) return;
    platform::Application::sharedApplication().playSystemSound(kScanSound);
    // Stopped before the text is handled, so the code still in view is not read again while its
    // request is out. Each way out of didScan and send must therefore start the session again.
    session_->stopRunning();
    didScan(objects.front()->stringValue);
}

void WyxAdminSignQRScanController::didScan(const std::string& text) {
    const auto userId = KibUserCode::userIdOf(text);
    if (!userId) {
        platform::StatusOverlay::showErrorWithStatus(kInvalidCode);
        session_->startRunning();
        return;
    }
    // The record is made as the code is read: a failure may arrive up to the time-out later,
    // in the next period or day, and the scan belongs to the moment it was made.
    send(WyxAdminSignCommit::initForCurrentTimeWithUserId(*userId, classId_));
}

// The callbacks hold the page weakly and carry their own copies of the ids and the record, so a
// failure can still be queued after the page is gone. Messages and the restart need the live page.
void WyxAdminSignQRScanController::send(const std::shared_ptr<WyxAdminSignCommit>& scan) {
    platform::WeakRef<WyxAdminSignQRScanController> weakSelf(this);
    const std::string userId = platform::Json::text(scan->userId()).value_or("");
    const std::string classId = classId_;
    singleQRRequest_ = KibHTTPEngine::sharedEngine()->revise_adminSingleQRScanWithClassId(
        classId_, userId,
        [weakSelf, userId](const KibHTTPEngine::Payload&) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->restart();
            // A set, so a trainee scanned twice counts once on the results page.
            self->sucSet_.insert(userId);
        },
        [weakSelf, scan, classId](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (self) self->restart();
            if (isRefusal(error.messageCode())) {
                if (self)
                    platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
                return;
            }
            // An equal record already waiting leaves the queue as it is, and the same message is
            // shown either way.
            WyxAdminSignQueue::add(classId, scan);
            if (self) platform::StatusOverlay::showErrorWithStatus(kQueued);
        });
}

void WyxAdminSignQRScanController::restart() {
    // Null when the page opened with a camera problem.
    if (session_) session_->startRunning();
}

void WyxAdminSignQRScanController::resultBtnClicked() {
    // Both setters below write straight into labels made in the page's viewDidLoad, so its view
    // must be loaded before they are called.
    auto page = platform::make<WyxAdminSignQRScanResultController>();
    page->setSucSet(sucSet_);
    page->setClassId(classId_);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
