#include "app/enrolment/SignupScanViewController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/KibQRText.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureDeviceInput.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

using platform::CaptureDevice;

void SignupScanViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    canSearch_ =
        hasCamera() && CaptureDevice::authorizationStatusForMediaType(platform::MediaTypeVideo) !=
                           platform::AuthorizationStatus::Denied;
}

void SignupScanViewController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    if (canSearch_) startSearch();
}

bool SignupScanViewController::hasCamera() const {
    return CaptureDevice::defaultDeviceWithMediaType(platform::MediaTypeVideo) != nullptr;
}

bool SignupScanViewController::isSearching() const {
    return session_ && session_->isRunning();
}

void SignupScanViewController::startSearch() {
    if (!hasCamera()) return;
    setupCamera();
    session_->startRunning();
}

void SignupScanViewController::stopSearch() {
    if (session_) session_->stopRunning();
}

void SignupScanViewController::setupCamera() {
    if (session_) session_->stopRunning();
    session_ = platform::make<platform::CaptureSession>();
    session_->setSessionPreset(platform::CaptureSessionPresetHigh);
    auto input = platform::CaptureDeviceInput::deviceInputWithDevice(
        CaptureDevice::defaultDeviceWithMediaType(platform::MediaTypeVideo));
    if (input && session_->canAddInput(input)) session_->addInput(input);
    output_ = std::make_shared<platform::CaptureMetadataOutput>();
    if (session_->canAddOutput(output_)) session_->addOutput(output_);
    output_->setMetadataObjectsDelegate(this, &platform::RunLoop::main());
    output_->setMetadataObjectTypes({platform::MetadataObjectTypeQRCode});
}

void SignupScanViewController::captureOutput(
    platform::CaptureMetadataOutput&,
    const std::vector<std::shared_ptr<platform::MetadataMachineReadableCodeObject>>&
        metadataObjects) {
    std::string text;
    if (!metadataObjects.empty() && metadataObjects.front()) {
        text = metadataObjects.front()->stringValue;
    }
    stopSearch();
    didScanText(text);
}

void SignupScanViewController::didScanText(const std::string& text) {
    if (text.find(kClassMarker) != std::string::npos ||
        text.find(kOnlineClassMarker) != std::string::npos) {
        openEnrolment(text);
        return;
    }
    if (auto listener = delegate()) {
        listener->signupScanVC(*this, text);
        return;
    }
    platform::StatusOverlay::showErrorWithStatus(kInvalidCodeText);
    platform::WeakRef<SignupScanViewController> weakSelf(this);
    platform::RunLoop::main().postAfter(kRescanDelay, [weakSelf] {
        if (auto self = weakSelf.lock()) self->startSearch();
    });
}

void SignupScanViewController::openEnrolment(const std::string& text) {
    const std::string classId = KibQRText::lastComponent(text, "=");
    // The detail travels as the record its model reads, whose class id is "id"; the enrolment
    // goes back to the page that started the scan.
    KibPageLinks links;
    links.origin = originController();
    auto page =
        text.find(kOnlineClassMarker) != std::string::npos
            ? KibPageRegistry::shared().pageWithClassName(
                  "WyxOnlineEnrolInfoController", {{"classDetail", {{"id", classId}}}}, links)
            : KibPageRegistry::shared().pageWithClassName(
                  "SignupDetailViewController", {{"classId", classId}, {"showSignupButton", true}},
                  links);
    page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}
