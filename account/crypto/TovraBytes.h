#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"

// The byte and text conversions every cipher class of the account module shares.
class TovraBytes {
  public:
    using Bytes = platform::crypto::Bytes;

    // The lenient hex reading the account service's answers expect: lower-cased, two characters
    // a byte; an invalid first character of a pair counts as 0, an invalid second leaves the low
    // half 0, and a final single character gives its byte's high half. Nothing for nothing.
    static std::optional<Bytes> dataForHexString(const std::optional<std::string>& hex);
    // Two digits a byte, in the case asked for.
    static std::string hex(const Bytes& data, bool lower);
    // A key or vector text as the 16 bytes the ciphers take: its first 16 UTF-8 bytes, padded
    // with zero bytes.
    static Bytes sixteenBytes(std::string_view text);
    // The bytes as text when they are well-formed UTF-8.
    static std::optional<std::string> utf8Text(const Bytes& data);
    // The text up to its first zero byte, as the module's C routines read it.
    static std::string_view uptoZero(std::string_view text);
};
