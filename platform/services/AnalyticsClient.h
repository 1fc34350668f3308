#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// How the analytics client sends what it gathered: at each start (1), in real time (0) …
enum class AnalyticsReportPolicy { RealTime = 0, Batch = 1, SendInterval = 6 };

struct AnalyticsConfig {
    std::string appKey;
    std::string channelId;
    AnalyticsReportPolicy ePolicy = AnalyticsReportPolicy::Batch;
};

struct AnalyticsEvent {
    std::string name;
    std::optional<std::string> label;
    std::map<std::string, std::string> attributes;
    // Logged before the client was started: the service would never see it.
    bool beforeStart = false;
};

// The usage-analytics client, a stand-in that keeps every event for tests and the host.
// Made on first use; SharedInstances::resetAll() replaces it with a fresh one.
class AnalyticsClient {
  public:
    static AnalyticsClient& shared();

    // Starts with the configuration; a configuration without an app key does not start.
    bool startWithConfigure(const AnalyticsConfig& config);
    void setLogEnabled(bool enabled) { logEnabled_ = enabled; }

    void event(const std::string& name);
    void event(const std::string& name, const std::string& label);
    void event(const std::string& name, const std::map<std::string, std::string>& attributes);

    bool isStarted() const { return started_; }
    bool isLogEnabled() const { return logEnabled_; }
    const std::optional<AnalyticsConfig>& configuration() const { return config_; }
    const std::vector<AnalyticsEvent>& events() const { return events_; }
    // The events of one name, oldest first.
    std::vector<AnalyticsEvent> eventsNamed(const std::string& name) const;

  private:
    void add(AnalyticsEvent event);

    std::optional<AnalyticsConfig> config_;
    bool started_ = false;
    bool logEnabled_ = false;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace platform
