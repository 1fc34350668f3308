#pragma once

#include <string>

// The device's network state as the module-wide data last saw it.
struct TovraSDKDeviceCurrentStatusInfo {
    std::string networkType;   // "WiFi", "WWAN" or empty
    std::string operatorType;  // "CM", "CU", "CT" or "undefined"
    std::string wwanType;      // "4G", "3G", "2G" or "other"
    std::string wifiIp;        // kept, never given a value
    std::string wwanIp;        // kept, never given a value
    bool isWWANOpen = false;
    bool operator==(const TovraSDKDeviceCurrentStatusInfo&) const = default;
};
