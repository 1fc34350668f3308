#pragma once

#include <memory>
#include <string>

#include "account/chain/TovraChainCallbacks.h"

namespace platform {
class ViewController;
}

// QR login for a signed-in user: the service's pre-login page for the scanned code over the
// caller's page. The module's script-context callback is switched on for the flow and off
// again when it ends, whatever the outcome; the outcome arrives after the page has gone.
class TovraModuleQRLogin {
  public:
    static void loadUrlStr(const std::string& uuid, const std::string& token,
                           const std::shared_ptr<platform::ViewController>& controller,
                           TovraChainCallbacks::Success success,
                           TovraChainCallbacks::Failure failure);
};
