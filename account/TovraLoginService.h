#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "account/TovraError.h"

class LoginConfigMode;

namespace platform {
class ViewController;
}

// What runs the account module's login pages. The module's own pages plug in here; until then
// the module answers that it cannot start a login, and tests put the operator's side in.
class TovraLoginService {
  public:
    // The result's members in the order the module produced them: the app signs them in that
    // order.
    using Success = std::function<void(const nlohmann::ordered_json& result)>;
    using Failure = std::function<void(const TovraError& error)>;

    virtual ~TovraLoginService() = default;
    // Calls exactly one of the two, on the main run loop.
    virtual void login(const LoginConfigMode& config,
                       const std::shared_ptr<platform::ViewController>& controller, Success success,
                       Failure failure) = 0;
};
