#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/Telephony.h"

namespace platform::net {

// One address of a network interface, as the system's interface list gives it.
struct NetworkInterface {
    static constexpr int kIPv4 = 2;   // AF_INET
    static constexpr int kIPv6 = 30;  // the phone's AF_INET6
    std::string name;
    int family = kIPv4;
    std::string address;
    bool up = true;
};

// The phone's network settings as a person sets them: Wi-Fi, cellular data with its radio
// generation ("4G", "3G" or "2G") and the SIM. Every change is applied to the reachability
// monitor (Wi-Fi first, then cellular, else none), the telephony (radio technology, SIM's
// provider) and the interface list ("en0" while Wi-Fi is on, "pdp_ip0" while cellular data is
// on). The phone starts on Wi-Fi, cellular data off, no SIM. Set it on the main thread.
class NetworkSettings {
  public:
    struct State {
        bool wifi = true;
        std::optional<std::string> cellularRadio;  // none: cellular data off
        std::optional<Carrier> sim;
        bool operator==(const State&) const = default;
    };

    // The shared settings, back to the start by SharedInstances::resetAll().
    static NetworkSettings& shared();
    // The platform's radio technology for a generation; nothing for an unknown one.
    static std::optional<std::string> technologyForGeneration(const std::string& generation);

    State state() const;
    void apply(State state);
    void setWiFi(bool on);
    // Nothing: cellular data off; else on with that generation (false for an unknown one).
    bool setCellular(std::optional<std::string> generation);
    void setSim(std::optional<Carrier> sim);
    // Everything off; restoreFromOff() brings back what was on (Wi-Fi when nothing was).
    void switchAllOff();
    void restoreFromOff();

    std::vector<NetworkInterface> interfaces() const;
    // "Wi-Fi · cellular 4G · SIM 460 00", "no network · SIM 460 00", ...
    std::string description() const;

  private:
    void push(const State& state);

    mutable std::mutex mutex_;
    State state_;
    std::optional<State> beforeOff_;
};

}  // namespace platform::net
