/*
 * Keeps one process-wide list of named reset functions behind a mutex and runs them from the last
 * registered to the first.
 */
#include "platform/foundation/SharedInstances.h"

#include <mutex>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::function<void()>>> resets;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void SharedInstances::registerReset(const std::string& name, std::function<void()> reset) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto& entry : r.resets) {
        if (entry.first == name) {
            // A replaced reset keeps its old place, so the running order does not change.
            entry.second = std::move(reset);
            return;
        }
    }
    r.resets.emplace_back(name, std::move(reset));
}

void SharedInstances::resetAll() {
    // The functions are copied under the lock and run after its release, since a reset that
    // registers again would otherwise lock the same mutex twice.
    std::vector<std::function<void()>> resets;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        for (auto it = r.resets.rbegin(); it != r.resets.rend(); ++it) resets.push_back(it->second);
    }
    for (auto& reset : resets) reset();
}

}  // namespace platform
