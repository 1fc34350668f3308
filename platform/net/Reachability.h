#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace platform::net {

// Posted on the default notification centre by a change of status, with the monitor as the
// sender and the new status's number under kReachabilityStatusUserInfoKey.
inline constexpr const char* kReachabilityChangedNotification = "kReachabilityChangedNotification";
inline constexpr const char* kReachabilityStatusUserInfoKey = "status";

// The values match the phone's monitor: 0 none, 1 Wi-Fi, 2 cellular.
enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

// The network reachability stand-in. Nothing here probes the machine: the host and the tests set
// the status, and every change is told to the observers. The status may be read from any thread;
// set it on the main thread, where the observers are called.
class Reachability {
  public:
    using Observer = std::function<void(NetworkStatus)>;
    using ObserverId = std::uint64_t;

    // The shared monitor, made on first use (reachable through Wi-Fi) and dropped by
    // SharedInstances::resetAll().
    static std::shared_ptr<Reachability> shared();
    // A monitor for one host name. Nothing here resolves or probes a host, so it reads the same
    // status as the shared one.
    static std::shared_ptr<Reachability> reachabilityWithHostName(std::string_view hostName);

    explicit Reachability(NetworkStatus initial = NetworkStatus::ReachableViaWiFi)
        : status_(initial) {}

    NetworkStatus currentReachabilityStatus() const { return status_.load(); }
    bool isReachable() const { return currentReachabilityStatus() != NetworkStatus::NotReachable; }
    bool isReachableViaWiFi() const {
        return currentReachabilityStatus() == NetworkStatus::ReachableViaWiFi;
    }
    bool isReachableViaWWAN() const {
        return currentReachabilityStatus() == NetworkStatus::ReachableViaWWAN;
    }

    // Changes the status; when it differs from the current one every observer is called with the
    // new status, in the order they were added (observers may add or remove observers
    // meanwhile), and then the change notification is posted.
    void setStatus(NetworkStatus status);

    ObserverId addObserver(Observer observer);
    void removeObserver(ObserverId id);

  private:
    std::atomic<NetworkStatus> status_;
    std::mutex mutex_;
    ObserverId nextId_ = 1;
    std::vector<std::pair<ObserverId, std::shared_ptr<Observer>>> observers_;
};

}  // namespace platform::net
