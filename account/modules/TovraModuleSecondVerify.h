#pragma once

#include <string>

#include "account/chain/TovraChainCallbacks.h"

// The device second-verification settings of the account an access token names: the switch,
// its state, the bound devices and their removal. One request each; the whole answer goes to
// the success callback, whose fields beyond "result" are the service's. Callbacks on the main
// loop, exactly one per call; a response log follows every answer.
class TovraModuleSecondVerify {
  public:
    using Success = TovraChainCallbacks::Success;
    using Failure = TovraChainCallbacks::Failure;

    // Sent at once from the calling thread, "status" "TRUE" or "FALSE".
    static void setDeviceSwitch(bool on, const std::string& token, Success success,
                                Failure failure);
    // These four are sent from a background queue.
    static void getDeviceSwitchStatus(const std::string& token, Success success, Failure failure);
    static void removeDeviceInfo(const std::string& deviceId, const std::string& token,
                                 Success success, Failure failure);
    static void removeDevicesInfo(const std::string& token, Success success, Failure failure);
    static void getUserDevicesInfo(const std::string& token, Success success, Failure failure);
};
