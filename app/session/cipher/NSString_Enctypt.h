#pragma once

#include <optional>
#include <string>
#include <string_view>

// The HMAC-SHA1 signature of the operator's calls.
class NSString_Enctypt {
  public:
    // Base64 (28 characters) of the HMAC-SHA1 of the data under the key, each read up to its
    // first zero byte; nothing when either is not ASCII.
    static std::optional<std::string> Base_HmacSha1(std::string_view key, std::string_view data);
};
