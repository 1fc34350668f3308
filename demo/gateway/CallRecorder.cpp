/*
 * Keeps a bounded log of calls under a mutex and hands out copies, so a reader can go through its
 * result while other threads record.
 */
#include "demo/gateway/CallRecorder.h"

namespace demo {

void CallRecorder::record(ReceivedCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    // One push adds one entry, so one pop restores the limit: the 1001st call drops the first.
    if (calls_.size() > capacity) calls_.pop_front();
}

std::vector<ReceivedCall> CallRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return {calls_.begin(), calls_.end()};
}

std::vector<ReceivedCall> CallRecorder::callsOf(const std::string& service) const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedCall> found;
    for (const auto& call : calls_) {
        if (call.service == service) found.push_back(call);
    }
    return found;
}

void CallRecorder::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace demo
