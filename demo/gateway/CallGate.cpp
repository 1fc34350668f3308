/*
 * Parks calling threads on a condition variable while a hold matches their call, and wakes them
 * when holds are removed. The holds and the waiting count share one mutex, and a release gives it
 * up before notifying so that woken threads need not queue behind it.
 */
#include "demo/gateway/CallGate.h"

#include <algorithm>

namespace demo {

void CallGate::hold(const std::string& service, nlohmann::json match) {
    std::lock_guard lock(mutex_);
    holds_.push_back({service, std::move(match)});
}

void CallGate::release(const std::string& service) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(holds_, [&](const Hold& h) { return h.service == service; });
    }
    changed_.notify_all();
}

void CallGate::releaseAll() {
    {
        std::lock_guard lock(mutex_);
        holds_.clear();
    }
    changed_.notify_all();
}

int CallGate::waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

// Reads holds_ without locking, so the caller must already own mutex_, which is not recursive.
bool CallGate::isHeld(const std::string& service, const nlohmann::json& payload) const {
    return std::any_of(holds_.begin(), holds_.end(), [&](const Hold& h) {
        if (h.service != service) return false;
        if (!h.match.is_array() || !payload.is_array() || h.match.size() > payload.size())
            return false;
        for (std::size_t i = 0; i < h.match.size(); ++i) {
            if (!h.match[i].is_null() && h.match[i] != payload[i]) return false;
        }
        return true;
    });
}

void CallGate::passOrWait(const std::string& service, const nlohmann::json& payload) {
    std::unique_lock lock(mutex_);
    if (!isHeld(service, payload)) return;
    ++waiting_;
    // Each wake tests the holds again, so a call still matched by another hold, or woken by the
    // release of another service, goes on waiting.
    changed_.wait(lock, [&] { return !isHeld(service, payload); });
    --waiting_;
}

}  // namespace demo
