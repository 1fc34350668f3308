#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the push service answers a bind or an unbind with: a result object (the channel id under
// "channel_id" for a bind) or an error text.
struct PushAnswer {
    nlohmann::json result;
    std::optional<std::string> error;
};

// The push-service client, a stand-in that records every call and lets tests and the host answer
// the service's side. A bind or unbind completes on a later turn of the main run loop: at once
// with the set answer, or when a test answers the waiting call. The channel id is known only
// after a bind that succeeded, and is gone after an unbind that succeeded.
// Made on first use; SharedInstances::resetAll() replaces it with a fresh one.
class PushClient {
  public:
    using CompleteHandler =
        std::function<void(const nlohmann::json& result, const std::optional<std::string>& error)>;

    struct Call {
        std::string name;
        nlohmann::json arguments;
    };

    static PushClient& shared();

    // Launch options (null for none), the service's API key, the push mode (1 for production),
    // the notification actions and category (none here), the debug flag.
    void registerChannel(const nlohmann::json& launchOptions, const std::string& apiKey,
                         int pushMode, const std::optional<std::string>& firstAction,
                         const std::optional<std::string>& secondAction,
                         const std::optional<std::string>& category, bool isDebug);
    void registerDeviceToken(const std::string& deviceToken);
    void bindChannelWithCompleteHandler(CompleteHandler handler);
    void unbindChannelWithCompleteHandler(CompleteHandler handler);
    void handleNotification(const nlohmann::json& userInfo);
    // Empty until a bind has succeeded.
    std::string getChannelId() const { return channelId_; }

    bool isRegistered() const { return !apiKey_.empty(); }
    const std::string& deviceToken() const { return deviceToken_; }
    int pushMode() const { return pushMode_; }

    // Test and host hooks. By default a bind succeeds with a channel id made from the device
    // token and an unbind succeeds; a bind without a registration or a device token fails.
    // With answers held, calls wait for answerPending().
    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<nlohmann::json>& handledNotifications() const { return notifications_; }
    void setHoldsAnswers(bool holds) { holds_ = holds; }
    std::size_t pendingCount() const { return pending_.size(); }
    // Answers the oldest waiting call; false when none waits.
    bool answerPending(PushAnswer answer);

  private:
    struct Pending {
        bool bind;
        CompleteHandler handler;
    };
    PushAnswer defaultAnswer(bool bind) const;
    void deliver(Pending pending, PushAnswer answer);
    void record(std::string name, nlohmann::json arguments);

    std::string apiKey_;
    int pushMode_ = 0;
    std::string deviceToken_;
    std::string channelId_;
    bool holds_ = false;
    std::vector<Pending> pending_;
    std::vector<Call> calls_;
    std::vector<nlohmann::json> notifications_;
};

}  // namespace platform
