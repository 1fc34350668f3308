/*
 * Keeps a shared status value and tells the observers, then the notification centre, when it
 * changes. The status is an atomic that is read without a lock; mutex_ guards the observer list
 * and its ids, and a separate file-level mutex guards the shared instance.
 */
#include "platform/net/Reachability.h"

#include <algorithm>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"

namespace platform::net {

namespace {

std::mutex reachabilityMutex;
std::shared_ptr<Reachability> sharedMonitor;

}  // namespace

std::shared_ptr<Reachability> Reachability::shared() {
    std::lock_guard lock(reachabilityMutex);
    if (!sharedMonitor) {
        sharedMonitor = std::make_shared<Reachability>();
        SharedInstances::registerReset("Reachability", [] {
            std::lock_guard resetLock(reachabilityMutex);
            sharedMonitor.reset();
        });
    }
    return sharedMonitor;
}

std::shared_ptr<Reachability> Reachability::reachabilityWithHostName(std::string_view) {
    return shared();
}

void Reachability::setStatus(NetworkStatus status) {
    // The exchange stores and compares in one step, so setting the status it already has tells
    // nobody.
    if (status_.exchange(status) == status) return;
    // Observers run from a copy with the lock released, so that one may call addObserver() or
    // removeObserver(). An observer added meanwhile first hears of the next change.
    std::vector<std::pair<ObserverId, std::shared_ptr<Observer>>> snapshot;
    {
        std::lock_guard lock(mutex_);
        snapshot = observers_;
    }
    for (const auto& [id, observer] : snapshot) {
        // An observer removed by an earlier one in this round is skipped, though the copy still
        // holds it.
        bool stillThere = false;
        {
            std::lock_guard lock(mutex_);
            stillThere = std::any_of(observers_.begin(), observers_.end(),
                                     [id = id](const auto& entry) { return entry.first == id; });
        }
        if (stillThere) (*observer)(status);
    }
    NotificationCenter::defaultCenter().post(
        kReachabilityChangedNotification, this,
        {{kReachabilityStatusUserInfoKey, static_cast<int>(status)}});
}

Reachability::ObserverId Reachability::addObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    ObserverId id = nextId_++;
    observers_.emplace_back(id, std::make_shared<Observer>(std::move(observer)));
    return id;
}

void Reachability::removeObserver(ObserverId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace platform::net
