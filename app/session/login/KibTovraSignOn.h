#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// The signed mobile-network sign-on address made from an account-module result: the result's
// members, behind an expiry, encrypted under the sign-on key and put into the address of the
// single sign-on service, which then sends the web view on to the gateway session address.
class KibTovraSignOn {
  public:
    static constexpr std::int64_t kValidMilliseconds = 1800000;

    // The current time (seconds since 1970) in whole milliseconds, rounded up, plus 30 minutes.
    static std::int64_t expiryAt(double now);
    // "_expire=<expiry>" and "&key=value" for every member of the result in its own order; a
    // result that is not an object adds nothing.
    static std::string signText(const nlohmann::ordered_json& result, std::int64_t expiry);
    // A member's value as the sign text shows it: a text as it is, a number in decimal, a flag
    // as 1 or 0, null as "<null>", anything else as compact JSON.
    static std::string valueText(const nlohmann::ordered_json& value);
    // The sign-on address for the result at `now`; nothing when the text cannot be encrypted
    // (a sign-on key shorter than 16 bytes, no
    // vector configured).
    static std::optional<std::string> address(const nlohmann::ordered_json& result, double now);
};
