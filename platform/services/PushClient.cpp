/*
 * Imitates a push service: it records calls, keeps the registration data, and answers bind and
 * unbind requests. A request is either answered at once with a default or, while holds_ is set,
 * queued until answerPending() supplies the answer. Both ways end in deliver(), which posts to the
 * main run loop, so a handler does not run inside the call that made the request. A default bind
 * succeeds only after registerChannel() and registerDeviceToken() have supplied a key and a token.
 */
#include "platform/services/PushClient.h"

#include <cstdint>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

std::unique_ptr<PushClient>& pushInstance() {
    static std::unique_ptr<PushClient> client;
    return client;
}

// A stable 19-digit channel id for a device token, as the service hands out.
std::string channelIdFor(const std::string& token) {
    std::uint64_t hash = 1469598103934665603ull;
    // Unsigned arithmetic wraps at 64 bits, so the same token gives the same id on each run.
    for (unsigned char c : token) hash = (hash ^ c) * 1099511628211ull;
    // The remainder is at most 8999999999999999999; adding 1000000000000000000 gives a number from
    // 1000000000000000000 to 9999999999999999999, which has 19 digits and still fits 64 bits.
    std::string digits = std::to_string(hash % 9000000000000000000ull + 1000000000000000000ull);
    return digits;
}

}  // namespace

PushClient& PushClient::shared() {
    auto& client = pushInstance();
    if (!client) {
        client = std::make_unique<PushClient>();
        SharedInstances::registerReset("PushClient.shared", [] { pushInstance().reset(); });
    }
    return *client;
}

void PushClient::record(std::string name, nlohmann::json arguments) {
    calls_.push_back({std::move(name), std::move(arguments)});
}

void PushClient::registerChannel(const nlohmann::json& launchOptions, const std::string& apiKey,
                                 int pushMode, const std::optional<std::string>& firstAction,
                                 const std::optional<std::string>& secondAction,
                                 const std::optional<std::string>& category, bool isDebug) {
    const auto optional = [](const std::optional<std::string>& v) {
        // A missing value is recorded as JSON null, so its key is present in the record either
        // way.
        return v ? nlohmann::json(*v) : nlohmann::json();
    };
    record("registerChannel", {{"launchOptions", launchOptions},
                               {"apiKey", apiKey},
                               {"pushMode", pushMode},
                               {"firstAction", optional(firstAction)},
                               {"secondAction", optional(secondAction)},
                               {"category", optional(category)},
                               {"isDebug", isDebug}});
    apiKey_ = apiKey;
    pushMode_ = pushMode;
}

void PushClient::registerDeviceToken(const std::string& deviceToken) {
    record("registerDeviceToken", {{"deviceToken", deviceToken}});
    deviceToken_ = deviceToken;
}

void PushClient::handleNotification(const nlohmann::json& userInfo) {
    record("handleNotification", {{"userInfo", userInfo}});
    notifications_.push_back(userInfo);
}

void PushClient::bindChannelWithCompleteHandler(CompleteHandler handler) {
    record("bindChannel", nlohmann::json::object());
    Pending pending{true, std::move(handler)};
    if (holds_) {
        pending_.push_back(std::move(pending));
        return;
    }
    // The default answer is worked out now, not when the loop delivers it: a device token
    // registered in between does not change it.
    deliver(std::move(pending), defaultAnswer(true));
}

void PushClient::unbindChannelWithCompleteHandler(CompleteHandler handler) {
    record("unbindChannel", nlohmann::json::object());
    Pending pending{false, std::move(handler)};
    if (holds_) {
        pending_.push_back(std::move(pending));
        return;
    }
    deliver(std::move(pending), defaultAnswer(false));
}

PushAnswer PushClient::defaultAnswer(bool bind) const {
    if (!bind) return {nlohmann::json::object(), std::nullopt};
    // The key is checked before the token, so a client lacking both reports "not registered".
    if (apiKey_.empty()) return {nullptr, "not registered"};
    if (deviceToken_.empty()) return {nullptr, "no device token"};
    return {{{"channel_id", channelIdFor(deviceToken_)}}, std::nullopt};
}

bool PushClient::answerPending(PushAnswer answer) {
    if (pending_.empty()) return false;
    // The oldest request is answered first: with a bind and then an unbind held, the first answer
    // goes to the bind.
    Pending pending = std::move(pending_.front());
    pending_.erase(pending_.begin());
    deliver(std::move(pending), std::move(answer));
    return true;
}

void PushClient::deliver(Pending pending, PushAnswer answer) {
    // The service's state changes as its answer comes in, on the main loop, before the handler
    // reads it.
    RunLoop::main().post([pending = std::move(pending), answer = std::move(answer)] {
        // The client is looked up when the task runs, since a reset may have dropped or replaced
        // it after posting. Without a client no state changes, but the handler is still called.
        auto& client = pushInstance();
        // A failed answer leaves channelId_ as it was, for bind and unbind alike.
        if (client && !answer.error) {
            if (!pending.bind) {
                client->channelId_.clear();
            } else if (answer.result.is_object() && answer.result.contains("channel_id") &&
                       answer.result["channel_id"].is_string()) {
                client->channelId_ = answer.result["channel_id"].get<std::string>();
            }
        }
        if (pending.handler) pending.handler(answer.result, answer.error);
    });
}

}  // namespace platform
