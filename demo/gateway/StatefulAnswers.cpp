/*
 * Routes a call to the hook registered for its service and lends that hook the caller's state, the
 * shared state and the demo data by reference. Hooks come in through add or addBefore; answer then
 * runs the one it finds while holding mutex_, and the state stays between calls until forget
 * clears it. The mutex is not recursive, so a hook must not call back into this object;
 * dataPayloadFor takes no lock and can be used inside one.
 */
#include "demo/gateway/StatefulAnswers.h"

#include "demo/core/DemoData.h"
#include "demo/gateway/Envelope.h"

namespace demo {

void StatefulAnswers::add(const std::string& service, AnswerHook hook) {
    std::lock_guard lock(mutex_);
    hooks_[service] = std::move(hook);
}

void StatefulAnswers::addBefore(const std::string& service, AnswerHook hook) {
    std::lock_guard lock(mutex_);
    auto& slot = hooks_[service];
    // For a service without an earlier hook the slot is empty, hence the test of earlier. A
    // failure counts as an answer too, so only nullopt passes the call on.
    slot = [first = std::move(hook), earlier = std::move(slot)](StatefulCall& call) {
        auto answer = first(call);
        if (answer || !earlier) return answer;
        return earlier(call);
    };
}

bool StatefulAnswers::handles(const std::string& service) const {
    std::lock_guard lock(mutex_);
    return hooks_.count(service) != 0;
}

std::optional<ServiceAnswer> StatefulAnswers::answer(const ReceivedCall& call, const DemoData& data,
                                                     double now, RunChanges* changes) {
    std::lock_guard lock(mutex_);
    auto hook = hooks_.find(call.service);
    if (hook == hooks_.end()) return std::nullopt;
    // A user's first call to a hooked service creates their state, even if the hook then declines.
    auto [user, added] = users_.try_emplace(call.userId, nlohmann::json::object());
    StatefulCall stateful{call, call.bodyJson, user->second, shared_, data, now, changes};
    // A hook that throws on a payload of the wrong shape answers like a service that got
    // nonsense, rather than taking the demo's server thread down.
    try {
        return hook->second(stateful);
    } catch (const nlohmann::json::exception&) {
        return ServiceAnswer::failure(gatewayCode::badBody, gatewayCodeText(gatewayCode::badBody));
    }
}

nlohmann::json StatefulAnswers::userState(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto found = users_.find(userId);
    return found == users_.end() ? nlohmann::json::object() : found->second;
}

nlohmann::json StatefulAnswers::sharedState() const {
    std::lock_guard lock(mutex_);
    return shared_;
}

void StatefulAnswers::forget() {
    std::lock_guard lock(mutex_);
    users_.clear();
    // An object, not null: value() on a null state would throw in hooks that read it.
    shared_ = nlohmann::json::object();
}

std::optional<nlohmann::json> dataPayloadFor(const StatefulCall& call, const std::string& service) {
    auto file = call.data.readJson("services", service + ".json");
    if (file.status != DemoData::Status::found) return std::nullopt;
    auto answer = answerFromData(file.value, call.payload);
    if (!answer || answer->kind != ServiceAnswer::Kind::payload) return std::nullopt;
    return answer->payload;
}

}  // namespace demo
