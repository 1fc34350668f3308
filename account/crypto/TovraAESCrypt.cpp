/*
 * Encrypts text to hex and decrypts it back with AES-128-CBC. Encryption goes from text to bytes,
 * cipher and hex; decryption runs the same path backwards and ends with a UTF-8 check. Both
 * directions read the same vector setting and shape keys alike, so they match only while password
 * and setting stay the same.
 */
#include "account/crypto/TovraAESCrypt.h"

#include "platform/foundation/Settings.h"

std::string TovraAESCrypt::fixedIV() {
    return platform::Settings::shared().string("account.aesIV");
}

std::optional<std::string> TovraAESCrypt::encrypt(std::string_view text,
                                                  std::string_view password) {
    auto sealed = AES128EncryptWithKey(password, fixedIV(), platform::crypto::toBytes(text));
    if (!sealed) return std::nullopt;
    // The padding adds 1 to 16 bytes, so 5 bytes of text give 32 hex digits and 16 bytes give 64.
    return TovraBytes::hex(*sealed, false);
}

std::optional<std::string> TovraAESCrypt::decrypt(const std::optional<std::string>& hex,
                                                  std::string_view password) {
    // Fails only when the text is missing. Malformed hex still yields bytes, so it is left to the
    // cipher or the UTF-8 check to refuse them.
    auto data = dataForHexString(hex);
    if (!data) return std::nullopt;
    auto opened = AES128DecryptWithKey(password, fixedIV(), *data);
    if (!opened) return std::nullopt;
    return TovraBytes::utf8Text(*opened);
}

std::optional<TovraAESCrypt::Bytes> TovraAESCrypt::AES128EncryptWithKey(std::string_view key,
                                                                        std::string_view iv,
                                                                        const Bytes& data) {
    // Key and vector are both brought to exactly 16 bytes here, so callers may pass texts of other
    // lengths.
    return platform::crypto::aes128CbcEncrypt(TovraBytes::sixteenBytes(key),
                                              TovraBytes::sixteenBytes(iv), data);
}

std::optional<TovraAESCrypt::Bytes> TovraAESCrypt::AES128DecryptWithKey(std::string_view key,
                                                                        std::string_view iv,
                                                                        const Bytes& data) {
    return platform::crypto::aes128CbcDecrypt(TovraBytes::sixteenBytes(key),
                                              TovraBytes::sixteenBytes(iv), data);
}

std::optional<std::string> TovraAESCrypt::hex(const Bytes& data, bool useLower) {
    if (data.empty()) return std::nullopt;
    return TovraBytes::hex(data, useLower);
}
