/*
 * Wraps the Blowfish and DES text ciphers so that their results come out in lower case, and adds
 * an MD5 digest in the same form. A nullopt from a cipher passes through unchanged.
 */
#include "app/session/cipher/NSString_JixCryptor.h"

#include "app/session/cipher/BlowfishCryptor.h"
#include "app/session/cipher/CipherText.h"
#include "app/session/cipher/NSString_DESCryptor.h"
#include "platform/crypto/Crypto.h"

namespace {

std::optional<std::string> lowered(std::optional<std::string> text) {
    if (text) return cipher_text::asciiLower(std::move(*text));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> NSString_JixCryptor::encryptUsingBlowfishWithKey(std::string_view text,
                                                                            const std::string& key,
                                                                            int mode) {
    // The shared cryptor keeps the last key's cipher, so calls that alternate between keys rebuild
    // it each time. Lower-case digits are still readable by the decryption, which accepts both
    // cases.
    return lowered(BlowfishCryptor::sharedCryptor()->encryptString(text, key, mode));
}

std::optional<std::string> NSString_JixCryptor::decryptUsingBlowfishWithKey(std::string_view text,
                                                                            const std::string& key,
                                                                            int mode) {
    // Here the lowering acts on the plain text, so "Abc" comes back as "abc".
    return lowered(BlowfishCryptor::sharedCryptor()->decryptString(text, key, mode));
}

std::optional<std::string> NSString_JixCryptor::encryptUsingDESWithKey(std::string_view text,
                                                                       std::string_view key) {
    return lowered(NSString_DESCryptor::DESEncryptWithKey(text, key));
}

std::string NSString_JixCryptor::encryptUsingMD5(std::string_view text) {
    // Bytes after the first zero do not affect the digest.
    return platform::crypto::hexLower(platform::crypto::md5(cipher_text::upToFirstZero(text)));
}
