#pragma once

#include <functional>
#include <string>

namespace platform {

// Every lazily made shared instance registers how to drop itself here, so that one call gives
// the next test case a fresh process state.
class SharedInstances {
  public:
    // Registers a reset under a name; registering the same name again replaces it.
    static void registerReset(const std::string& name, std::function<void()> reset);
    // Runs every registered reset (in reverse order of first registration).
    static void resetAll();
};

}  // namespace platform
