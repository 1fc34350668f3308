/*
 * Records usage events in memory, in the order they are logged, through a shared client made on
 * demand. The event() overloads meet in add(), which stamps the event with whether the client was
 * running at that moment.
 */
#include "platform/services/AnalyticsClient.h"

#include <memory>

#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

std::unique_ptr<AnalyticsClient>& instance() {
    static std::unique_ptr<AnalyticsClient> client;
    return client;
}

}  // namespace

AnalyticsClient& AnalyticsClient::shared() {
    auto& client = instance();
    // The pointer is empty again after a reset, so the next call makes a new client; a reference
    // must not be kept across a reset.
    if (!client) {
        client = std::make_unique<AnalyticsClient>();
        SharedInstances::registerReset("AnalyticsClient.shared", [] { instance().reset(); });
    }
    return *client;
}

bool AnalyticsClient::startWithConfigure(const AnalyticsConfig& config) {
    // Kept even when the start is refused, so configuration() shows it. A later call without a key
    // also stops a running client.
    config_ = config;
    started_ = !config.appKey.empty();
    return started_;
}

void AnalyticsClient::add(AnalyticsEvent event) {
    event.beforeStart = !started_;
    events_.push_back(std::move(event));
}

void AnalyticsClient::event(const std::string& name) {
    add({name, std::nullopt, {}});
}

void AnalyticsClient::event(const std::string& name, const std::string& label) {
    add({name, label, {}});
}

void AnalyticsClient::event(const std::string& name,
                            const std::map<std::string, std::string>& attributes) {
    add({name, std::nullopt, attributes});
}

std::vector<AnalyticsEvent> AnalyticsClient::eventsNamed(const std::string& name) const {
    std::vector<AnalyticsEvent> found;
    for (const auto& e : events_) {
        if (e.name == name) found.push_back(e);
    }
    return found;
}

}  // namespace platform
