#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace demo {

// One service call as the gateway received it, with how it was answered.
struct ReceivedCall {
    std::string sessionKey;
    std::string userId;  // empty when the key was not known
    std::string appId;
    std::string target;
    std::string service;
    std::string snapshot;
    std::string sign;
    std::string body;                            // the bytes received
    nlohmann::json bodyJson;                     // the body parsed; null when it is not JSON
    std::map<std::string, std::string> headers;  // names in lower case
    int httpStatus = 0;
    long long messageCode = 0;  // 0 when no envelope was sent
};

// The calls received, newest last; only the latest `capacity` are kept so that a long-running
// demo does not grow without end.
class CallRecorder {
  public:
    static constexpr std::size_t capacity = 1000;

    void record(ReceivedCall call);
    std::vector<ReceivedCall> calls() const;
    std::vector<ReceivedCall> callsOf(const std::string& service) const;
    void clear();

  private:
    mutable std::mutex mutex_;
    std::deque<ReceivedCall> calls_;
};

}  // namespace demo
