/*
 * Forwards hashing, address and JSON helpers to TovraUtil with their arguments unchanged, so the
 * two give the same results. The error builder is the one function with logic of its own.
 */
#include "account/core/NRUtil.h"

#include "account/core/TovraUtil.h"

std::string NRUtil::hmacSha1WithKey(const std::optional<std::string>& key,
                                    const std::optional<std::string>& text) {
    return TovraUtil::hmacSha1WithKey(key, text);
}

std::optional<std::map<std::string, std::string>> NRUtil::getIPAddresses() {
    return TovraUtil::getIPAddresses();
}

std::string NRUtil::getDeviceIPAddress(bool preferIPv4) {
    return TovraUtil::getDeviceIPAddress(preferIPv4);
}

nlohmann::json NRUtil::dicValueFormatter(const nlohmann::json& dictionary) {
    return TovraUtil::dicValueFormatter(dictionary);
}

std::optional<nlohmann::json> NRUtil::dicFromJsonStr(const std::optional<std::string>& text) {
    return TovraUtil::getDictionary(text);
}

std::string NRUtil::dicToJsonStr(const nlohmann::json& dictionary) {
    return TovraUtil::dictionaryToJson(dictionary);
}

// The code is kept as a number and again as text, so code that sees only userInfo can still read
// it: 7 gives a resultCode of "7" beside an empty msg.
TovraError NRUtil::createErrorWithCode(std::int64_t code) {
    TovraError error;
    error.code = code;
    error.userInfo = {{"msg", ""}, {"resultCode", std::to_string(code)}};
    return error;
}
