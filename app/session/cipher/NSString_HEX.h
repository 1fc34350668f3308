#pragma once

#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"

// Hexadecimal text of bytes and back.
class NSString_HEX {
  public:
    // Two upper-case digits a byte; the empty text for no bytes.
    static std::string hexStringFromData(const platform::crypto::Bytes& data);
    // One byte for each pair of characters (UTF-16 units) from the start; a last single
    // character is ignored. Each pair is read as a base-16 number that stops at the first
    // character that is no hexadecimal digit: "G1" gives 0, "1G" gives 1.
    static platform::crypto::Bytes dataFromHexString(std::string_view text);
};
