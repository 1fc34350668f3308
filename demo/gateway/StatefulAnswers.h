#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "demo/gateway/CallRecorder.h"
#include "demo/gateway/ServiceAnswer.h"

namespace demo {

class DemoData;
class RunChanges;

// What an answer hook sees of one call: who sent it, what it asked, and the state it may read
// and change. Both states start as empty objects; each hook keeps its own key in them.
struct StatefulCall {
    const ReceivedCall& call;
    const nlohmann::json& payload;  // the call's parsed body; null when it was not JSON
    nlohmann::json& user;           // the calling user's state
    nlohmann::json& shared;         // what every user sees (a posted topic, a request filed)
    const DemoData& data;           // the read-only demo data, to start a state from
    double now;                     // the demo clock, in seconds
    RunChanges* changes = nullptr;  // what other sites changed for the run; null when unknown
};

// Makes a service's answer from its call and the state. Nothing lets the test answers and the
// demo data answer instead, so a hook may take only the calls it keeps state for.
using AnswerHook = std::function<std::optional<ServiceAnswer>(StatefulCall&)>;

// Service answers made from state kept for the demo's run: per signed-in user, and shared.
// The state lives as long as the demo, so the app's restart keeps it and a new demo forgets it.
// One lock covers every hook, so a hook sees and changes the state alone.
class StatefulAnswers {
  public:
    // A later hook for the same service replaces the earlier one.
    void add(const std::string& service, AnswerHook hook);
    // A hook asked before the service's earlier one, which answers whatever this one leaves
    // (two features sharing one service, each for its own kind of call).
    void addBefore(const std::string& service, AnswerHook hook);
    bool handles(const std::string& service) const;
    std::optional<ServiceAnswer> answer(const ReceivedCall& call, const DemoData& data, double now,
                                        RunChanges* changes = nullptr);

    // Copies of the state, for tests and the demo's commands.
    nlohmann::json userState(const std::string& userId) const;
    nlohmann::json sharedState() const;
    // Forgets every state; the hooks stay.
    void forget();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, AnswerHook> hooks_;
    std::map<std::string, nlohmann::json> users_;
    nlohmann::json shared_ = nlohmann::json::object();
};

// The payload the service's data file gives the call; nothing when the file has none for it
// (a failure entry, no matching entry, no file), so that a hook can start from the data.
std::optional<nlohmann::json> dataPayloadFor(const StatefulCall& call, const std::string& service);

// Adds the demo's own hooks: one line per feature that keeps state (demo/gateway/state).
void installDemoHooks(StatefulAnswers& answers);

}  // namespace demo
