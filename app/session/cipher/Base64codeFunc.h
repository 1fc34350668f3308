#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/Crypto.h"

// The DES-plus-Base64 text code shared with the partner systems and the exam app. The text key
// is the setting "cipher.textKey".
class Base64codeFunc {
  public:
    // Base64 of the DES-ECB cipher of the text's UTF-8 bytes under the text key; the empty text
    // for an absent or empty text; nothing when the key setting is missing or the cipher fails.
    static std::optional<std::string> base64StringFromText(std::optional<std::string_view> text);
    // The inverse; the empty text for an absent or empty input; nothing when the Base64, the
    // decryption or the UTF-8 of the plain text fails.
    static std::optional<std::string> textFromBase64String(std::optional<std::string_view> base64);

    // DES-ECB with PKCS#7 padding; the DES key is the first 8 bytes of the key text's UTF-8
    // bytes completed with zero bytes. Nothing for a key over 32 bytes or on a cipher failure.
    static std::optional<platform::crypto::Bytes> DESEncrypt(const platform::crypto::Bytes& data,
                                                             std::string_view key);
    static std::optional<platform::crypto::Bytes> DESDecrypt(const platform::crypto::Bytes& data,
                                                             std::string_view key);

    // Lenient Base64: white space and "=" are skipped wherever they stand; nothing for a text
    // beyond ASCII, a character outside the alphabet or a lone character at the end.
    static std::optional<platform::crypto::Bytes> dataWithBase64EncodedString(
        std::string_view text);
    static std::string base64EncodedStringFrom(const platform::crypto::Bytes& data);
};
