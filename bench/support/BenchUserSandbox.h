#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/Sandbox.h"

namespace bench {

// One temporary sandbox for a whole benchmark run, with a fresh user name per pass so that
// each pass starts on a user folder of its own.
struct UserSandbox {
    UserSandbox() {
        platform::Sandbox::setCurrent(box);
        std::filesystem::create_directories(box->documents());
    }
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
    int nextUser = 0;
    std::string freshUser() { return "bench-" + std::to_string(nextUser++); }
};

inline UserSandbox& userSandbox() {
    static UserSandbox sandbox;
    return sandbox;
}

}  // namespace bench
