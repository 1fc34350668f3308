#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text ciphers the servers check: every result in lower case.
class NSString_JixCryptor {
  public:
    // Lower-case hexadecimal Blowfish cipher text (the shared `BlowfishCryptor`).
    static std::optional<std::string> encryptUsingBlowfishWithKey(std::string_view text,
                                                                  const std::string& key, int mode);
    // The Blowfish plain text, lower-cased.
    static std::optional<std::string> decryptUsingBlowfishWithKey(std::string_view text,
                                                                  const std::string& key, int mode);
    // Lower-case hexadecimal DES-ECB cipher text; nothing for a key of fewer than 8 bytes.
    static std::optional<std::string> encryptUsingDESWithKey(std::string_view text,
                                                             std::string_view key);
    // The MD5 of the text up to its first zero byte, as 32 lower-case hexadecimal digits.
    static std::string encryptUsingMD5(std::string_view text);
};
