/*
 * Answers questions about the device: network, IP addresses, SIM operator, model name, open ID and
 * random UUID. The address helpers build on getIPAddresses(), whose keys join interface name and
 * family, and both operator getters draw on one table through operatorOfSim(). Network and SIM
 * state is read anew on each call. The open ID lives in the user defaults and the UUID in the
 * shared data manager, while time calls pass straight to TovraTimeStamp.
 */
#include <map>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraReachabilityUtil.h"
#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/NetworkSettings.h"
#include "platform/net/Telephony.h"
#include "platform/ui/Device.h"

namespace {

constexpr const char* kOpenIdKey = "TovraOpenId";

struct Operator {
    const char* name;
    std::int64_t number;
};

Operator operatorOfSim() {
    auto carrier = platform::net::Telephony::shared().subscriberCellularProvider();
    // The table holds network codes under country code 460 only; no SIM, or one with another
    // country code, gives "undefined" and 1.
    if (!carrier || carrier->mobileCountryCode != "460") return {"undefined", 1};
    static const std::map<std::string, Operator> networks = {
        {"00", {"CM", 2}}, {"02", {"CM", 2}},        {"07", {"CM", 2}}, {"01", {"CU", 3}},
        {"06", {"CU", 3}}, {"09", {"CU", 3}},        {"03", {"CT", 4}}, {"05", {"CT", 4}},
        {"11", {"CT", 4}}, {"20", {"undefined", 5}},
    };
    // Network code "01" gives "CU" and 3. Code "20" shares the name "undefined" with an unknown
    // network but has its own number, 5, so only getOperatorsType() tells the two apart.
    auto it = networks.find(carrier->mobileNetworkCode);
    return it == networks.end() ? Operator{"undefined", 1} : it->second;
}

}  // namespace

std::string TovraUtil::getNetworkStatus() {
    const auto host = platform::Settings::shared().string("account.reachabilityHost");
    // The monitor is asked for by host on each call, so the answer does not come from the one
    // TovraReachabilityUtil keeps.
    switch (
        platform::net::Reachability::reachabilityWithHostName(host)->currentReachabilityStatus()) {
        case platform::net::NetworkStatus::ReachableViaWiFi:
            return "WiFi";
        case platform::net::NetworkStatus::ReachableViaWWAN:
            return "WWAN";
        default:
            return "";
    }
}

std::optional<std::map<std::string, std::string>> TovraUtil::getIPAddresses() {
    std::map<std::string, std::string> addresses;
    for (const auto& entry : platform::net::NetworkSettings::shared().interfaces()) {
        // An interface that is down is left out even if it has an address, so it cannot make
        // isWWANOpen() true.
        if (!entry.up) continue;
        // An IPv4 address of en0 is filed under "en0/ipv4"; a later entry with the same name and
        // family replaces the earlier one.
        if (entry.family == platform::net::NetworkInterface::kIPv4)
            addresses[entry.name + "/ipv4"] = entry.address;
        else if (entry.family == platform::net::NetworkInterface::kIPv6)
            addresses[entry.name + "/ipv6"] = entry.address;
    }
    if (addresses.empty()) return std::nullopt;
    return addresses;
}

std::string TovraUtil::getDeviceIPAddress(bool preferIPv4) {
    static const char* const kIPv4First[] = {"en0/ipv4", "en0/ipv6", "pdp_ip0/ipv4",
                                             "pdp_ip0/ipv6"};
    static const char* const kIPv6First[] = {"en0/ipv6", "en0/ipv4", "pdp_ip0/ipv6",
                                             "pdp_ip0/ipv4"};
    const auto addresses = getIPAddresses();
    if (!addresses) return "0.0.0.0";
    // The first key present wins. Even with IPv4 preferred, the IPv6 address of en0 comes before
    // the IPv4 address of pdp_ip0: the interface counts before the family.
    for (const char* key : preferIPv4 ? kIPv4First : kIPv6First) {
        if (auto it = addresses->find(key); it != addresses->end()) return it->second;
    }
    return "0.0.0.0";
}

bool TovraUtil::isWWANOpen() {
    const auto addresses = getIPAddresses();
    if (!addresses) return false;
    // Only IPv4 counts here; a pdp_ip0 interface with an IPv6 address alone gives false.
    auto it = addresses->find("pdp_ip0/ipv4");
    return it != addresses->end() && !it->second.empty();
}

std::string TovraUtil::newGetOperatorType() {
    return operatorOfSim().name;
}

std::int64_t TovraUtil::getOperatorsType() {
    return operatorOfSim().number;
}

std::string TovraUtil::deviceTypeForMachine(const std::string& machine) {
    // Built once, on first use, which C++ makes thread-safe for a local static. Each row lists the
    // machine identifiers that share one name.
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> made;
        const std::pair<std::vector<const char*>, const char*> rows[] = {
            {{"iPhone1,1"}, "iPhone 2G"},
            {{"iPhone1,2"}, "iPhone 3G"},
            {{"iPhone2,1"}, "iPhone 3GS"},
            {{"iPhone3,1", "iPhone3,2", "iPhone3,3"}, "iPhone 4"},
            {{"iPhone4,1"}, "iPhone 4S"},
            {{"iPhone5,1", "iPhone5,2"}, "iPhone 5"},
            {{"iPhone5,3", "iPhone5,4"}, "iPhone 5c"},
            {{"iPhone6,1", "iPhone6,2"}, "iPhone 5s"},
            {{"iPhone7,1"}, "iPhone 6 Plus"},
            {{"iPhone7,2"}, "iPhone 6"},
            {{"iPhone8,1"}, "iPhone 6s"},
            {{"iPhone8,2"}, "iPhone 6s Plus"},
            {{"iPhone8,4"}, "iPhone SE"},
            {{"iPhone9,1"}, "iPhone 7"},
            {{"iPhone9,2"}, "iPhone 7 Plus"},
            {{"iPod1,1"}, "iPod Touch 1G"},
            {{"iPod2,1"}, "iPod Touch 2G"},
            {{"iPod3,1"}, "iPod Touch 3G"},
            {{"iPod4,1"}, "iPod Touch 4G"},
            {{"iPod5,1"}, "iPod Touch 5G"},
            {{"iPad1,1"}, "iPad 1G"},
            {{"iPad2,1", "iPad2,2", "iPad2,3", "iPad2,4"}, "iPad 2"},
            {{"iPad2,5", "iPad2,6", "iPad2,7"}, "iPad Mini 1G"},
            {{"iPad3,1", "iPad3,2", "iPad3,3"}, "iPad 3"},
            {{"iPad3,4", "iPad3,5", "iPad3,6"}, "iPad 4"},
            {{"iPad4,1", "iPad4,2", "iPad4,3"}, "iPad Air"},
            {{"iPad4,4", "iPad4,5", "iPad4,6"}, "iPad Mini 2G"},
            {{"i386", "x86_64"}, "iPhone Simulator"},
        };
        for (const auto& [machines, name] : rows) {
            for (const char* id : machines) made[id] = name;
        }
        return made;
    }();
    auto it = names.find(machine);
    // A machine that is not in the table comes back unchanged: "iPhone10,1" stays "iPhone10,1".
    return it == names.end() ? machine : it->second;
}

std::string TovraUtil::deviceType() {
    return deviceTypeForMachine(getDeviceVersion());
}

std::string TovraUtil::getDeviceVersion() {
    return platform::Device::currentDevice().machine();
}

void TovraUtil::saveOpenId(const std::optional<std::string>& openId) {
    auto& defaults = platform::UserDefaults::standard();
    // No open ID is stored as empty text, which getOpenId() also gives when nothing was ever
    // saved, so callers cannot tell the two apart.
    defaults.setString(openId.value_or(""), kOpenIdKey);
    defaults.synchronize();
}

std::string TovraUtil::getOpenId() {
    return platform::UserDefaults::standard().stringForKey(kOpenIdKey).value_or("");
}

void TovraUtil::setRandomUUID(const std::string& uuid) {
    TovraGlobalDataManager::sharedAppKey()->setRandomUUID(uuid);
}

std::string TovraUtil::getRandomUUIDLong() {
    return TovraGlobalDataManager::sharedAppKey()->randomUUID();
}

std::string TovraUtil::getRandomUUIDShort() {
    // substr() takes what there is: a UUID under 16 characters comes back whole, and an empty one
    // stays empty.
    return getRandomUUIDLong().substr(0, 16);
}

std::string TovraUtil::getTimeStamp() {
    return TovraTimeStamp::getTimeStamp();
}

std::string TovraUtil::getTimeString() {
    return TovraTimeStamp::getTimeString();
}

void TovraUtil::setTimeStamp(std::int64_t serviceMilliseconds) {
    TovraTimeStamp::setTimeStamp(serviceMilliseconds);
}

void TovraUtil::clearCache() {
    TovraGlobalDataManager::sharedAppKey()->clearCache();
}
