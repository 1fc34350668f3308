/*
 * Connects camera inputs to code-reading outputs and passes on injected codes. Starting a capture
 * puts it in a process-wide list of weak references; injectCode() offers a code to each live
 * capture there, and deliver() posts it to the queue of every output that accepts it. The
 * conditions are checked when the code is offered, and running state and output membership again
 * when the posted task runs. Each change of inputs or outputs refreshes the outputs'
 * hasVideoInput_, which decides the kinds they can be set to look for.
 */
#include "platform/media/CaptureSession.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureDeviceInput.h"

namespace platform {

namespace {

// The captures that run, for codes held in front of the camera. Main thread only.
std::vector<std::weak_ptr<CaptureSession>>& running() {
    static auto* list = [] {
        auto* made = new std::vector<std::weak_ptr<CaptureSession>>();
        SharedInstances::registerReset("CaptureSession.running", [made] { made->clear(); });
        return made;
    }();
    return *list;
}

template <class List, class Item>
bool holds(const List& list, const Item& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

CaptureSession::~CaptureSession() {
    // Outputs are shared and may outlive the capture, so they must not go on believing they have a
    // camera.
    for (auto& output : outputs_) output->hasVideoInput_ = false;
}

bool CaptureSession::canSetSessionPreset(const CaptureSessionPreset& preset) const {
    return preset == CaptureSessionPresetHigh || preset == CaptureSessionPreset1920x1080;
}

void CaptureSession::setSessionPreset(const CaptureSessionPreset& preset) {
    if (canSetSessionPreset(preset)) preset_ = preset;
}

bool CaptureSession::canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const {
    if (!input || holds(inputs_, input)) return false;
    // One camera at a time.
    return std::none_of(inputs_.begin(), inputs_.end(), [&](const auto& i) {
        // Compares media types, so a second input of a type already present is refused even for a
        // different device.
        return i->device()->mediaType() == input->device()->mediaType();
    });
}

void CaptureSession::addInput(const std::shared_ptr<CaptureDeviceInput>& input) {
    if (!canAddInput(input)) return;
    inputs_.push_back(input);
    updateOutputs();
}

void CaptureSession::removeInput(const std::shared_ptr<CaptureDeviceInput>& input) {
    std::erase(inputs_, input);
    // Removing the last video input takes the camera flag from the outputs; the kinds they were
    // already set to stay.
    updateOutputs();
}

bool CaptureSession::canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const {
    return output && !holds(outputs_, output);
}

void CaptureSession::addOutput(const std::shared_ptr<CaptureMetadataOutput>& output) {
    if (!canAddOutput(output)) return;
    outputs_.push_back(output);
    updateOutputs();
}

void CaptureSession::removeOutput(const std::shared_ptr<CaptureMetadataOutput>& output) {
    if (!holds(outputs_, output)) return;
    // Cleared before the erase, since updateOutputs() reaches only outputs still in the list.
    output->hasVideoInput_ = false;
    std::erase(outputs_, output);
}

bool CaptureSession::hasCamera() const {
    return std::any_of(inputs_.begin(), inputs_.end(),
                       [](const auto& i) { return i->device()->mediaType() == MediaTypeVideo; });
}

void CaptureSession::updateOutputs() {
    const bool camera = hasCamera();
    for (auto& output : outputs_) output->hasVideoInput_ = camera;
}

void CaptureSession::startRunning() {
    // Keeps a capture from being listed twice, which would deliver each code twice.
    if (running_) return;
    // The answer does not stop the capture from running; deliver() checks the permission for each
    // code.
    if (hasCamera()) CaptureDevice::resolveAuthorization();
    running_ = true;
    auto& list = running();
    std::erase_if(list, [](const auto& w) { return w.expired(); });
    if (auto self = sharedFrom(this)) list.push_back(self);
}

void CaptureSession::stopRunning() {
    running_ = false;
    std::erase_if(running(), [this](const auto& w) {
        auto s = w.lock();
        // Entries whose capture is gone are dropped along with this one.
        return !s || s.get() == this;
    });
}

std::vector<std::shared_ptr<CaptureSession>> CaptureSession::runningSessions() {
    std::vector<std::shared_ptr<CaptureSession>> out;
    for (const auto& w : running()) {
        // Hands out strong references, so the captures stay alive while the caller goes through
        // them.
        if (auto s = w.lock(); s && s->running_) out.push_back(s);
    }
    return out;
}

bool CaptureSession::deliver(const std::shared_ptr<MetadataMachineReadableCodeObject>& code) {
    if (!running_ || !hasCamera() ||
        CaptureDevice::authorizationStatusForMediaType(MediaTypeVideo) !=
            AuthorizationStatus::Authorized)
        return false;
    bool read = false;
    for (const auto& output : outputs_) {
        // An output without a queue is passed over and does not count as having read the code.
        if (!output->accepts(*code) || !output->queue_) continue;
        read = true;
        // Weak references keep a queued task from prolonging the life of the capture or the
        // output.
        std::weak_ptr<CaptureSession> weakSelf = sharedFrom(this);
        std::weak_ptr<CaptureMetadataOutput> weakOutput = output;
        output->queue_->post([weakSelf, weakOutput, code] {
            auto self = weakSelf.lock();
            auto out = weakOutput.lock();
            // Stopped, or the output taken away, before the frame was handed over.
            if (!self || !out || !self->running_ || !holds(self->outputs_, out)) return;
            if (auto d = out->metadataObjectsDelegate()) d->captureOutput(*out, {code});
        });
    }
    return read;
}

bool CaptureSession::injectCode(const std::string& text, const Rect& bounds,
                                const MetadataObjectType& type) {
    auto code = std::make_shared<MetadataMachineReadableCodeObject>();
    code->type = type;
    code->stringValue = text;
    code->bounds = bounds;
    bool read = false;
    // deliver() stands before || so that every running capture is offered the code, even after one
    // has read it.
    for (const auto& session : runningSessions()) read = session->deliver(code) || read;
    return read;
}

}  // namespace platform
