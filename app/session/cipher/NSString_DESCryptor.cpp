/*
 * Encrypts a text with DES and gives the cipher bytes as hexadecimal.
 */
#include "app/session/cipher/NSString_DESCryptor.h"

#include "app/session/cipher/NSString_HEX.h"

namespace {

constexpr std::size_t kDESCryptorDesKeyBytes = 8;

}  // namespace

std::optional<std::string> NSString_DESCryptor::DESEncryptWithKey(std::string_view text,
                                                                  std::string_view key) {
    // Checked before the cut below, since substr would quietly return a shorter piece than the 8
    // bytes a DES key needs.
    if (key.size() < kDESCryptorDesKeyBytes) return std::nullopt;
    const auto sealed = platform::crypto::desEcbEncrypt(
        platform::crypto::toBytes(key.substr(0, kDESCryptorDesKeyBytes)),
        platform::crypto::toBytes(text));
    if (!sealed) return std::nullopt;
    return NSString_HEX::hexStringFromData(*sealed);
}
