/*
 * Turns an account-module result into a sign-on address in stages: expiry, plain sign text,
 * encryption, escaping, query. A failed encryption ends the chain without an address, and the
 * caller has to choose another way to sign on.
 */
#include "app/session/login/KibTovraSignOn.h"

#include <cmath>

#include "app/session/exam/KibJumpAppHelper.h"
#include "app/session/login/KibLoginSettings.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/URLEscaping.h"

std::int64_t KibTovraSignOn::expiryAt(double now) {
    // For a now of 10.0001 the product 10000.1 rounds up to 10001, and the expiry is 1810001.
    return static_cast<std::int64_t>(std::ceil(now * 1000.0)) + kValidMilliseconds;
}

std::string KibTovraSignOn::valueText(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    if (value.is_boolean()) return value.get<bool>() ? "1" : "0";
    if (value.is_null()) return "<null>";
    // The replace handler substitutes invalid UTF-8; the default one would throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string KibTovraSignOn::signText(const nlohmann::ordered_json& result, std::int64_t expiry) {
    std::string text = "_expire=" + std::to_string(expiry);
    if (!result.is_object()) return text;
    // An expiry of 1810001 with the members a = true and b = null gives
    // "_expire=1810001&a=1&b=<null>".
    for (const auto& [key, value] : result.items()) {
        text += "&" + key + "=" + valueText(value);
    }
    return text;
}

std::optional<std::string> KibTovraSignOn::address(const nlohmann::ordered_json& result,
                                                   double now) {
    auto cipher = aesEncryptText(signText(result, expiryAt(now)), KibLoginSettings::signOnKey());
    if (!cipher) return std::nullopt;
    const auto sign =
        platform::URLEscaping::escape(*cipher, platform::PercentEscapeSet::legacyReservedEscaped());
    return KibLoginSettings::cellularSignOnUrl() +
           "?domain=velmar&service=" + KibLoginSettings::loadingUrl() + "&mn=true&sign=" + sign;
}
