/*
 * Runs a QR capture under a sweeping line and turns a scanned text into a class look-up, a call to
 * the listener or an error message. Loading the page settles whether scanning may begin and starts
 * the line's timer; appearing starts the capture through startSearch. A read code goes from
 * captureOutput to didScanText with the session already stopped, so whatever handles the text has
 * to restart the search if scanning is to go on. The line is driven apart from the capture,
 * through the timer's fire date, and so can move while no session runs.
 */
#include "app/enrolment/SignupScanViewController.h"

#include "app/enrolment/KibQRCapture.h"
#include "app/framework/base/KibQRText.h"
#include "app/session/helpers/NSTimer_Extension.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureSession.h"
#include "platform/media/CaptureVideoPreviewLayer.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"

using platform::CaptureDevice;

namespace {

constexpr double kCoverBottomInset = 46;
constexpr double kHintOffset = 132.5;
constexpr double kHintHeight = 20;
constexpr double kLineWidth = 200;
constexpr double kLineHeight = 12;

bool holds(const std::string& text, const char* marker) {
    return text.find(marker) != std::string::npos;
}

}  // namespace

// A text with both markers counts as an online class, since the online marker decides the kind.
// One ending in "trainingonline?id=42" gives OnlineClass and "42"; one with neither marker gives
// None and an empty id.
SignupScanViewController::ScannedCode SignupScanViewController::scannedCode(
    const std::string& text) {
    if (!holds(text, kClassMarker) && !holds(text, kOnlineClassMarker)) return {};
    return {holds(text, kOnlineClassMarker) ? Lookup::OnlineClass : Lookup::Class,
            KibQRText::lastComponent(text, "=")};
}

// session_ stays null on a page that never set up a capture, hence the check.
SignupScanViewController::~SignupScanViewController() {
    if (session_) session_->stopRunning();
}

void SignupScanViewController::viewDidLoad() {
    SignupBaseViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
    view()->setBackgroundColor(platform::Color::whiteColor());
    checkCamera();
    layoutScanWindow();
    // Has to follow layoutScanWindow, because moveLine uses line_ without a null check. A step of
    // 0.6 every 0.01 s moves the line about 60 points a second.
    setTimer(NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
        kLineInterval, platform::sharedFrom(this),
        [](SignupScanViewController& page, platform::Timer&) { page.moveLine(); }, {}, true));
    setSignUpWay(0);
}

// Without a camera canSearch_ stays false and no alert appears. Any status but Denied allows the
// search; the decision is made once, at load, and viewWillAppear relies on it.
void SignupScanViewController::checkCamera() {
    if (!hasCamera()) return;
    if (CaptureDevice::authorizationStatusForMediaType(platform::MediaTypeVideo) !=
        platform::AuthorizationStatus::Denied) {
        canSearch_ = true;
        return;
    }
    cameraAlert_ =
        std::make_shared<platform::AlertView>(kCameraAlertTitle, kCameraAlertMessage,
                                              platform::WeakRef<platform::AlertViewDelegate>(
                                                  static_cast<platform::AlertViewDelegate*>(this)),
                                              "确定");
    // alertView_clickedButtonAtIndex recognises this alert by its tag alone.
    cameraAlert_->setTag(kCameraAlertTag);
    cameraAlert_->show();
}

void SignupScanViewController::layoutScanWindow() {
    const auto screen = platform::Screen::mainScreen().bounds();
    const double width = screen.width();
    auto cover = std::make_shared<platform::ImageView>(
        platform::Rect{0, 0, width, screen.height() - kCoverBottomInset});
    cover->setImage(platform::Image::imageNamed("signup-qr-cover"));
    cover->setContentMode(platform::ContentMode::ScaleAspectFill);
    cover->setClipsToBounds(true);
    cover->setTag(kCoverTag);
    view()->addSubview(cover);
    // The centre is that of the cover, not of the whole screen. On a screen 667 high the cover is
    // 621 high, the centre lies at 310.5 and the hint starts at 443.
    windowCentre_ = (screen.height() - kCoverBottomInset) / 2;

    auto hint = std::make_shared<platform::Label>(
        platform::Rect{0, windowCentre_ + kHintOffset, width, kHintHeight});
    hint->setFont(platform::Font::systemFontOfSize(16));
    hint->setTextColor(platform::Color::whiteColor());
    hint->setTextAlignment(platform::TextAlignment::Center);
    hint->setText(kHintText);
    view()->addSubview(hint);

    // The line starts with its top edge at the upper limit: 310.5 - 107.5 = 203 in the same
    // example.
    line_ = std::make_shared<platform::ImageView>(platform::Rect{
        (width - kLineWidth) / 2, windowCentre_ - kLineReach, kLineWidth, kLineHeight});
    line_->setImage(platform::Image::imageNamed("signup-qr-line"));
    view()->addSubview(line_);
    downDirection_ = true;
}

// Turns the line round by its bottom edge. With the centre at 310.5 it goes down until that edge
// reaches 418 and up until it is back at 203, so its top then stands about one line height above
// where it began. The limits lie 215 points apart, so a turn at one end cannot be undone by the
// second test in the same tick.
void SignupScanViewController::moveLine() {
    auto frame = line_->frame();
    frame.origin.y += downDirection_ ? kLineStep : -kLineStep;
    line_->setFrame(frame);
    const double bottom = frame.origin.y + frame.size.height;
    if (downDirection_ && bottom >= windowCentre_ + kLineReach) downDirection_ = false;
    if (!downDirection_ && bottom <= windowCentre_ - kLineReach) downDirection_ = true;
}

void SignupScanViewController::viewWillAppear(bool animated) {
    SignupBaseViewController::viewWillAppear(animated);
    // Needed above all when canSearch_ is false: startSearch is then not called below, and nothing
    // else here would set the line moving again.
    if (lineHeldAway_ && timer()) timer()->setFireDate(platform::RunLoop::main().now());
    lineHeldAway_ = false;
    // The page's own title wins over one its opener set.
    navigationItem().setTitle(kTitle);
    // Runs on every appearance, so coming back from a page opened after a scan starts a fresh
    // capture.
    if (canSearch_) startSearch();
}

// Under the pages opened from here nobody sees the line: its 10 ms ticks would only wake the
// main loop a hundred times a second. It moves on where it stood when the page shows again.
void SignupScanViewController::viewDidDisappear(bool animated) {
    SignupBaseViewController::viewDidDisappear(animated);
    // A line that is already paused is left alone and not marked, so that lineHeldAway_ stands
    // only for a pause made here.
    if (!timer() || timer()->fireDate() >= kDistantFuture) return;
    lineHeldAway_ = true;
    pauseTimer();
}

bool SignupScanViewController::hasCamera() const {
    return CaptureDevice::defaultDeviceWithMediaType(platform::MediaTypeVideo) != nullptr;
}

bool SignupScanViewController::isSearching() const {
    return session_ && session_->isRunning();
}

// The line is released before the camera check, so it moves even on a device without a camera.
void SignupScanViewController::startSearch() {
    if (timer()) timer()->setFireDate(platform::RunLoop::main().now());
    if (!hasCamera()) return;
    setupCamera();
    session_->startRunning();
}

// The stopped session is kept, but startSearch does not resume it: setupCamera replaces it with a
// new one.
void SignupScanViewController::stopSearch() {
    pauseTimer();
    if (session_) session_->stopRunning();
}

// The weak reference lets the page go away during the delay; the restart is then dropped.
void SignupScanViewController::startSearchLater() {
    platform::WeakRef<SignupScanViewController> weakSelf(this);
    platform::RunLoop::main().postAfter(kRescanDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->startSearch();
    });
}

// Replaces the whole capture. The old session is stopped before its pointer is overwritten, and
// the old preview layer is removed, or one more layer would pile up with each scan.
void SignupScanViewController::setupCamera() {
    if (session_) session_->stopRunning();
    auto capture = KibQRCapture::make(platform::CaptureSessionPresetHigh, this);
    session_ = std::move(capture.session);
    output_ = std::move(capture.output);
    if (preview_) preview_->removeFromSuperlayer();
    preview_ = platform::CaptureVideoPreviewLayer::layerWithSession(session_);
    preview_->setVideoGravity(platform::LayerVideoGravityResizeAspectFill);
    preview_->setFrame(view()->bounds());
    // Index 0 puts the camera picture beneath the cover, the hint and the line.
    view()->layer().insertSublayer(preview_, 0);
}

// Only the first object is read. An empty list or a null first object leaves the text empty, and
// the scan is still stopped and passed on.
void SignupScanViewController::captureOutput(
    platform::CaptureMetadataOutput&,
    const std::vector<std::shared_ptr<platform::MetadataMachineReadableCodeObject>>&
        metadataObjects) {
    std::string text;
    if (!metadataObjects.empty() && metadataObjects.front()) {
        text = metadataObjects.front()->stringValue;
    }
    // The capture stops at each code; the line keeps moving until a look-up pauses it.
    if (session_) session_->stopRunning();
    didScanText(text);
}

// The page's own class codes come first, so a listener does not see them. A listener that has been
// destroyed counts as none, and the error branch then restarts the scan.
void SignupScanViewController::didScanText(const std::string& text) {
    const auto code = scannedCode(text);
    if (code.lookup == Lookup::OnlineClass) return getOnlineClassInfoWithClassId(code.classId, {});
    if (code.lookup == Lookup::Class) return getClassInfo(code.classId);
    if (auto listener = delegate()) {
        listener->signupScanVC(*this, text);
        return;
    }
    platform::StatusOverlay::showErrorWithStatus(kInvalidCodeText);
    startSearchLater();
}

void SignupScanViewController::submitComplete(const std::optional<nlohmann::json>& reply,
                                              bool succ) {
    SignupBaseViewController::submitComplete(reply, succ);
    if (!succ) startSearchLater();
}

// Unlike submitComplete, a failure here restarts the scan at once, without the one-second delay.
// After a success the capture stays stopped.
void SignupScanViewController::submitOnlineComplete(const std::optional<nlohmann::json>& reply,
                                                    bool suc) {
    SignupBaseViewController::submitOnlineComplete(reply, suc);
    if (suc) return;
    platform::StatusOverlay::showInfoWithStatus(kInvalidOnlineText);
    startSearch();
}

void SignupScanViewController::alertView_clickedButtonAtIndex(platform::AlertView& alert, long) {
    if (alert.tag() == kCameraAlertTag) goBack();
}

// A stack of one page has nothing beneath it to return to, so the page is then dismissed as a
// presented one, just as without a navigation controller.
void SignupScanViewController::goBack() {
    auto* navigation = navigationController();
    if (navigation && navigation->viewControllers().size() > 1) {
        navigation->popViewControllerAnimated(true);
    } else {
        dismissViewControllerAnimated(true, nullptr);
    }
}
