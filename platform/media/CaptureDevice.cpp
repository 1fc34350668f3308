/*
 * Simulates one camera and the person's permission for it, with all state in a single process-wide
 * CameraState. The hooks set that state in advance; resolveAuthorization() turns an undecided
 * status into the preset answer, and both access requests and a starting capture go through it.
 */
#include "platform/media/CaptureDevice.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

struct CameraState {
    bool available = true;
    AuthorizationStatus status = AuthorizationStatus::NotDetermined;
    bool answer = true;
    int prompts = 0;
};

CameraState& state() {
    static CameraState* made = [] {
        auto* s = new CameraState();
        // The reset overwrites the object in place, so references handed out by state() stay
        // valid.
        SharedInstances::registerReset("CaptureDevice.state", [s] { *s = CameraState(); });
        return s;
    }();
    return *made;
}

}  // namespace

std::shared_ptr<CaptureDevice> CaptureDevice::defaultDeviceWithMediaType(const MediaType& type) {
    if (type != MediaTypeVideo || !state().available) return nullptr;
    return std::make_shared<CaptureDevice>("camera:back", type);
}

AuthorizationStatus CaptureDevice::authorizationStatusForMediaType(const MediaType& type) {
    return state().status;
}

AuthorizationStatus CaptureDevice::resolveAuthorization() {
    auto& s = state();
    if (s.status == AuthorizationStatus::NotDetermined) {
        // Counted only while undecided, so a second request adds no prompt.
        ++s.prompts;
        s.status = s.answer ? AuthorizationStatus::Authorized : AuthorizationStatus::Denied;
    }
    return s.status;
}

void CaptureDevice::requestAccessForMediaType(const MediaType& type,
                                              std::function<void(bool granted)> handler) {
    const bool granted = resolveAuthorization() == AuthorizationStatus::Authorized;
    // The decision is made now and just the handler waits for the run loop; the status may have
    // changed by the time it runs.
    if (handler) RunLoop::main().post([handler, granted] { handler(granted); });
}

void CaptureDevice::setCameraAvailable(bool available) {
    state().available = available;
}

bool CaptureDevice::isCameraAvailable() {
    return state().available;
}

void CaptureDevice::setAuthorizationStatus(AuthorizationStatus status) {
    state().status = status;
}

void CaptureDevice::setAccessAnswer(bool grants) {
    state().answer = grants;
}

int CaptureDevice::accessPromptCount() {
    return state().prompts;
}

}  // namespace platform
