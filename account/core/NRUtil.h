#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/TovraError.h"

// The raw socket request's smaller toolbox: the same HMAC, addresses and JSON as TovraUtil,
// and an error that carries the code as "resultCode" text.
class NRUtil {
  public:
    static std::string hmacSha1WithKey(const std::optional<std::string>& key,
                                       const std::optional<std::string>& text);
    static std::optional<std::map<std::string, std::string>> getIPAddresses();
    static std::string getDeviceIPAddress(bool preferIPv4);
    static nlohmann::json dicValueFormatter(const nlohmann::json& dictionary);
    static std::optional<nlohmann::json> dicFromJsonStr(const std::optional<std::string>& text);
    static std::string dicToJsonStr(const nlohmann::json& dictionary);
    static TovraError createErrorWithCode(std::int64_t code);
};
