/*
 * Passes each operation to the request manager with a single callback that outcomeThenLog builds
 * from the caller's success and failure. The switch is set straight from the calling thread, while
 * the other four go through inBackground to the global work queue. No state is shared between
 * calls.
 */
#include "account/modules/TovraModuleSecondVerify.h"

#include "account/chain/TovraResponseLog.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/WorkQueue.h"

namespace {

using Manager = TovraRequestManager;

// The request layer sends its own tags; the one handed over is not used.
constexpr const char* kUnusedTag = "";

// The closure may run after the calling method has returned, so it must own copies of what it
// uses.
void inBackground(std::function<void()> send) {
    platform::WorkQueue::global().async(std::move(send));
}

}  // namespace

void TovraModuleSecondVerify::setDeviceSwitch(bool on, const std::string& token, Success success,
                                              Failure failure) {
    Manager::setDeviceSwitch(on, token, kUnusedTag,
                             TovraResponseLog::outcomeThenLog(success, failure));
}

void TovraModuleSecondVerify::getDeviceSwitchStatus(const std::string& token, Success success,
                                                    Failure failure) {
    // The callback is built here, on the calling thread; only the sending moves to the queue.
    inBackground([token, block = TovraResponseLog::outcomeThenLog(success, failure)] {
        Manager::getDeviceSwitchStatus(token, kUnusedTag, block);
    });
}

void TovraModuleSecondVerify::removeDeviceInfo(const std::string& deviceId,
                                               const std::string& token, Success success,
                                               Failure failure) {
    inBackground([deviceId, token, block = TovraResponseLog::outcomeThenLog(success, failure)] {
        // The manager takes the token first and the device id second, the reverse of this method.
        // Both are strings, so the compiler would not notice a swap.
        Manager::removeDeviceInfo(token, deviceId, kUnusedTag, block);
    });
}

void TovraModuleSecondVerify::removeDevicesInfo(const std::string& token, Success success,
                                                Failure failure) {
    inBackground([token, block = TovraResponseLog::outcomeThenLog(success, failure)] {
        Manager::removeDevicesInfoParam(token, kUnusedTag, block);
    });
}

void TovraModuleSecondVerify::getUserDevicesInfo(const std::string& token, Success success,
                                                 Failure failure) {
    inBackground([token, block = TovraResponseLog::outcomeThenLog(success, failure)] {
        Manager::getUserDevicesInfo(token, kUnusedTag, block);
    });
}
