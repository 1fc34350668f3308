#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/session/cipher/CBlowFish.h"

// Blowfish over texts: zero-padded UTF-8 in, hexadecimal out, keeping the cipher of the last key.
// Used from the main thread only.
class BlowfishCryptor {
  public:
    BlowfishCryptor() = default;

    static std::shared_ptr<BlowfishCryptor> sharedCryptor();

    // Prepares the cipher for the key, extended with "0" to an even length; an empty key leaves
    // no cipher, so the next encryption or decryption gives nothing.
    void setKey(const std::string& key);
    // Upper-case hexadecimal of the text's UTF-8 bytes, zero-padded to whole blocks.
    std::optional<std::string> encryptString(std::string_view text, const std::string& key,
                                             int mode);
    // The plain text of hexadecimal cipher text, up to its first zero byte; nothing when it is
    // not ASCII.
    std::optional<std::string> decryptString(std::string_view text, const std::string& key,
                                             int mode);
    const std::string& key() const { return key_; }

  private:
    std::string key_;
    std::optional<CBlowFish> cipher_;
};
