/*
 * Keeps one simulated network state behind a mutex and passes changes on to the telephony and
 * reachability singletons. The setters copy the state, alter one field and give the whole to
 * apply(), which stores it and then pushes it. interfaces() and description() work from a fresh
 * copy at each call, so they hold nothing that could go stale.
 */
#include "platform/net/NetworkSettings.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/net/Reachability.h"

namespace platform::net {

namespace {

// Addresses of the stand-in interfaces, from the private and link-local ranges.
constexpr const char* kWiFiIPv4 = "192.168.31.24";
constexpr const char* kWiFiIPv6 = "fe80::1c2d:3e4f:5a6b:7c8d";
constexpr const char* kCellularIPv4 = "10.72.148.6";
constexpr const char* kCellularIPv6 = "fe80::a1:b2ff:fec3:d4e5";

}  // namespace

NetworkSettings& NetworkSettings::shared() {
    static NetworkSettings settings;
    // The static's initialiser runs once, so the reset is registered a single time however often
    // shared() is called. The reset writes the fields back without a push; Reachability registers
    // a reset of its own.
    static const bool registered = [] {
        SharedInstances::registerReset("platform.NetworkSettings", [] {
            std::lock_guard lock(settings.mutex_);
            settings.state_ = State{};
            settings.beforeOff_.reset();
        });
        return true;
    }();
    (void)registered;
    return settings;
}

std::optional<std::string> NetworkSettings::technologyForGeneration(const std::string& generation) {
    if (generation == "4G") return CTRadioAccessTechnologyLTE;
    if (generation == "3G") return CTRadioAccessTechnologyWCDMA;
    if (generation == "2G") return CTRadioAccessTechnologyEdge;
    return std::nullopt;
}

NetworkSettings::State NetworkSettings::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void NetworkSettings::apply(State state) {
    {
        std::lock_guard lock(mutex_);
        state_ = state;
    }
    // The lock is released first: setStatus() calls observers on this thread, and one that reads
    // state() would deadlock on a mutex still held.
    push(state);
}

void NetworkSettings::push(const State& state) {
    auto& telephony = Telephony::shared();
    telephony.setSubscriberCellularProvider(state.sim);
    telephony.setCurrentRadioAccessTechnology(
        state.cellularRadio ? technologyForGeneration(*state.cellularRadio) : std::nullopt);
    // With Wi-Fi on and "4G" set, the status is Wi-Fi while the telephony still gets LTE.
    Reachability::shared()->setStatus(state.wifi            ? NetworkStatus::ReachableViaWiFi
                                      : state.cellularRadio ? NetworkStatus::ReachableViaWWAN
                                                            : NetworkStatus::NotReachable);
}

void NetworkSettings::setWiFi(bool on) {
    auto next = state();
    next.wifi = on;
    apply(next);
}

bool NetworkSettings::setCellular(std::optional<std::string> generation) {
    // Checked before anything changes, so "5G" returns false and leaves the old generation in
    // force.
    if (generation && !technologyForGeneration(*generation)) return false;
    auto next = state();
    next.cellularRadio = std::move(generation);
    apply(next);
    return true;
}

void NetworkSettings::setSim(std::optional<Carrier> sim) {
    auto next = state();
    next.sim = std::move(sim);
    apply(next);
}

void NetworkSettings::switchAllOff() {
    auto before = state();
    {
        std::lock_guard lock(mutex_);
        beforeOff_ = before;
    }
    // The SIM stays in. A second call in a row saves a state that is already off, so
    // restoreFromOff() then falls back to Wi-Fi.
    before.wifi = false;
    before.cellularRadio.reset();
    apply(before);
}

void NetworkSettings::restoreFromOff() {
    std::optional<State> before;
    {
        std::lock_guard lock(mutex_);
        before = beforeOff_;
        beforeOff_.reset();
    }
    // The argument state() is evaluated even when a saved state exists, and it takes the mutex, so
    // the block above has to end first.
    auto next = before.value_or(state());
    if (!next.wifi && !next.cellularRadio) next.wifi = true;
    apply(next);
}

std::vector<NetworkInterface> NetworkSettings::interfaces() const {
    const auto now = state();
    std::vector<NetworkInterface> list{{"lo0", NetworkInterface::kIPv4, "127.0.0.1", true},
                                       {"lo0", NetworkInterface::kIPv6, "::1", true}};
    // en0 is listed even with Wi-Fi off, marked as down; pdp_ip0 is left out altogether while
    // cellular data is off.
    list.push_back({"en0", NetworkInterface::kIPv6, kWiFiIPv6, now.wifi});
    list.push_back({"en0", NetworkInterface::kIPv4, kWiFiIPv4, now.wifi});
    if (now.cellularRadio) {
        list.push_back({"pdp_ip0", NetworkInterface::kIPv6, kCellularIPv6, true});
        list.push_back({"pdp_ip0", NetworkInterface::kIPv4, kCellularIPv4, true});
    }
    return list;
}

std::string NetworkSettings::description() const {
    const auto now = state();
    std::string text;
    const auto add = [&text](const std::string& part) {
        text += (text.empty() ? "" : " · ") + part;
    };
    if (now.wifi) add("Wi-Fi");
    if (now.cellularRadio) add("cellular " + *now.cellularRadio);
    if (!now.wifi && !now.cellularRadio) add("no network");
    if (now.sim) add("SIM " + now.sim->mobileCountryCode + " " + now.sim->mobileNetworkCode);
    return text;
}

}  // namespace platform::net
