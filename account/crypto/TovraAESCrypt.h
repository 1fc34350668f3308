#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "account/crypto/TovraBytes.h"

// AES-128-CBC with PKCS#7 padding and hex text, for the login result and the gateway parameters.
// Keys and vectors are texts whose first 16 UTF-8 bytes are used, padded with zero bytes.
class TovraAESCrypt {
  public:
    using Bytes = TovraBytes::Bytes;

    // The module's fixed vector (the "account.aesIV" setting), as the account service uses it.
    static std::string fixedIV();

    // Upper-case hex of the encrypted UTF-8 text under the fixed vector; nothing on failure.
    static std::optional<std::string> encrypt(std::string_view text, std::string_view password);
    // The decrypted text; nothing when decryption fails or the bytes are not UTF-8.
    static std::optional<std::string> decrypt(const std::optional<std::string>& hex,
                                              std::string_view password);
    static std::optional<Bytes> AES128EncryptWithKey(std::string_view key, std::string_view iv,
                                                     const Bytes& data);
    // Nothing also for a wrong padding.
    static std::optional<Bytes> AES128DecryptWithKey(std::string_view key, std::string_view iv,
                                                     const Bytes& data);
    // Nothing for empty data.
    static std::optional<std::string> hex(const Bytes& data, bool useLower);
    static std::optional<Bytes> dataForHexString(const std::optional<std::string>& hex) {
        return TovraBytes::dataForHexString(hex);
    }
};
