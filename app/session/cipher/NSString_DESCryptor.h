#pragma once

#include <optional>
#include <string>
#include <string_view>

// DES of a text under a key text.
class NSString_DESCryptor {
  public:
    // DES-ECB with PKCS#7 padding of the text's UTF-8 bytes under the first 8 bytes of the key's
    // UTF-8 bytes, as upper-case hexadecimal; nothing for a key of fewer than 8 bytes.
    static std::optional<std::string> DESEncryptWithKey(std::string_view text,
                                                        std::string_view key);
};
