#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text a user's QR code carries: "KibUserId=" and the user id, nothing before or after. The
// attendance scanner takes the id back from it.
class KibUserCode {
  public:
    static constexpr std::string_view kPrefix = "KibUserId=";

    static std::string payloadFor(std::string_view userId);
    // The id after the prefix; nothing when the text does not begin with it exactly.
    static std::optional<std::string> userIdOf(std::string_view text);
};
