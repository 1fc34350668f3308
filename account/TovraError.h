#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace platform {
class ViewController;
}

// What the account module reports instead of a result: a domain ("requestError" for the
// module's own), a signed 64-bit code and its user info. `msg` is the user info's "msg" text, the
// one thing the app's sign-on page shows; `userInfo` is either {"msg": ...} or the service's
// whole answer; `page` is the page a my-page error leaves open beside it, else none.
struct TovraError {
    TovraError(std::int64_t errorCode = 0, std::string message = {})
        : code(errorCode), msg(std::move(message)), userInfo({{"msg", msg}}) {}

    std::int64_t code = 0;
    std::string msg;
    std::string domain = "requestError";
    nlohmann::json userInfo = nlohmann::json::object();
    std::shared_ptr<platform::ViewController> page;
};
