#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::net {

// Posted on the default notification centre when the radio access technology changes, with the
// new technology's name (none: the empty text) under kRadioAccessTechnologyUserInfoKey.
inline constexpr const char* CTRadioAccessTechnologyDidChangeNotification =
    "CTRadioAccessTechnologyDidChangeNotification";
inline constexpr const char* kRadioAccessTechnologyUserInfoKey = "radioAccessTechnology";

// The platform's names of the radio access technologies.
inline constexpr const char* CTRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* CTRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* CTRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char* CTRadioAccessTechnologyHSDPA = "CTRadioAccessTechnologyHSDPA";
inline constexpr const char* CTRadioAccessTechnologyHSUPA = "CTRadioAccessTechnologyHSUPA";
inline constexpr const char* CTRadioAccessTechnologyCDMA1x = "CTRadioAccessTechnologyCDMA1x";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORev0 =
    "CTRadioAccessTechnologyCDMAEVDORev0";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORevA =
    "CTRadioAccessTechnologyCDMAEVDORevA";
inline constexpr const char* CTRadioAccessTechnologyCDMAEVDORevB =
    "CTRadioAccessTechnologyCDMAEVDORevB";
inline constexpr const char* CTRadioAccessTechnologyeHRPD = "CTRadioAccessTechnologyeHRPD";
inline constexpr const char* CTRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";

// The SIM's provider as the telephony information names it.
struct Carrier {
    std::string mobileCountryCode;
    std::string mobileNetworkCode;
    bool operator==(const Carrier&) const = default;
};

// The telephony stand-in: the SIM's provider and the radio access technology, as the host's
// network settings or a test set them (no SIM and no radio at first). Either change is told on
// the thread that makes it, which need not be the main one; reads are safe from any thread.
class Telephony {
  public:
    using CarrierHandler = std::function<void(const std::optional<Carrier>&)>;
    using HandlerId = std::uint64_t;

    // The shared telephony, dropped by SharedInstances::resetAll().
    static Telephony& shared();

    std::optional<Carrier> subscriberCellularProvider() const;
    std::optional<std::string> currentRadioAccessTechnology() const;

    // A change of the provider calls every carrier-update handler.
    void setSubscriberCellularProvider(std::optional<Carrier> carrier);
    // A change posts the radio-access notification.
    void setCurrentRadioAccessTechnology(std::optional<std::string> technology);

    HandlerId addCarrierUpdateHandler(CarrierHandler handler);
    void removeCarrierUpdateHandler(HandlerId id);

  private:
    mutable std::mutex mutex_;
    std::optional<Carrier> carrier_;
    std::optional<std::string> radio_;
    HandlerId nextId_ = 1;
    std::vector<std::pair<HandlerId, CarrierHandler>> handlers_;
};

}  // namespace platform::net
