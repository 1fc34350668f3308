#pragma once

#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace demo {

// Holds back the answers of chosen calls until a test lets them go, so that a test decides in
// which order two calls of one page are answered. A held call waits in the server's handler
// before its answer is chosen, so an answer installed meanwhile is the one it gets.
class CallGate {
  public:
    // Calls of the service whose payload array begins with `match` (a null element matches
    // anything) wait from now on.
    void hold(const std::string& service, nlohmann::json match);
    // Lets the service's waiting and later calls through.
    void release(const std::string& service);
    void releaseAll();
    // How many calls wait now.
    int waiting() const;

    // Called by the gateway for every call before it is answered.
    void passOrWait(const std::string& service, const nlohmann::json& payload);

  private:
    bool isHeld(const std::string& service, const nlohmann::json& payload) const;

    struct Hold {
        std::string service;
        nlohmann::json match;
    };
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Hold> holds_;
    int waiting_ = 0;
};

}  // namespace demo
