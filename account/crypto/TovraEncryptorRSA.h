#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "account/crypto/TovraBytes.h"
#include "platform/crypto/RsaKey.h"

// RSA with PKCS#1 v1.5 blocks for the login token, the request key and the page package's
// signed digests. Keys come as text (a PEM block or bare Base64 DER) and are imported afresh for
// each operation into a key object of its own. Every failure is nothing, never an error.
class TovraEncryptorRSA {
  public:
    using Bytes = TovraBytes::Bytes;
    using Key = platform::crypto::RsaKey;

    // Lower-case hex (or Base64) of the encryption of the text's UTF-8 bytes.
    static std::optional<std::string> encryptString(std::string_view text,
                                                    std::string_view publicKey);
    static std::optional<std::string> encryptStringEncodeBase64(std::string_view text,
                                                                std::string_view publicKey);
    static std::optional<Bytes> encryptData(const Bytes& data, std::string_view publicKey);
    // The public-key reading of what the service signed with its private key: Base64 in
    // (characters outside the alphabet ignored), UTF-8 text out.
    static std::optional<std::string> decryptString(std::string_view base64,
                                                    std::string_view publicKey);
    static std::optional<Bytes> decryptData(const Bytes& data, std::string_view publicKey);
    static std::optional<std::string> decryptStringWithPrivateKey(std::string_view base64,
                                                                  std::string_view privateKey);
    static std::optional<Bytes> decryptDataWithPrivateKey(const Bytes& data,
                                                          std::string_view privateKey);
    static std::optional<std::string> encryptString(std::string_view text,
                                                    const std::optional<Key>& publicKeyRef);
    static std::optional<std::string> decryptString(std::string_view base64,
                                                    const std::optional<Key>& privateKeyRef);

    // A DER X.509 certificate's key, and a PKCS#12 file's private key.
    static std::optional<std::string> encryptStringWithCertificateFile(std::string_view text,
                                                                       const std::string& path);
    static std::optional<Key> getPublicKeyRefWithContentsOfFile(const std::string& path);
    static std::optional<std::string> decryptStringWithPkcs12File(
        std::string_view base64, const std::string& path,
        const std::optional<std::string>& password);
    static std::optional<Key> getPrivateKeyRefWithContentsOfFile(
        const std::string& path, const std::optional<std::string>& password);

    // Key texts: a PEM block of its kind, or bare Base64, of a SubjectPublicKeyInfo or of a
    // PKCS#8 PrivateKeyInfo.
    static std::optional<Key> addPublicKey(std::string_view text);
    static std::optional<Key> addPrivateKey(std::string_view text);
    // The inner PKCS#1 key of those DER forms.
    static std::optional<Bytes> stripPublicKeyHeader(const Bytes& der);
    static std::optional<Bytes> stripPrivateKeyHeader(const Bytes& der);

    // Chunks of k - 11 bytes, each one PKCS#1 block (a private key signs); empty for empty.
    static std::optional<Bytes> encryptData(const Bytes& data, const Key& key);
    // A public key: chunks of exactly k bytes, each a signature block of PKCS#1 v1.5 type 1
    // checked in full (anything else is nothing), each read up to a first zero byte. A private key:
    // chunks of k bytes through the bare operation; of each block the bytes after its padding's
    // zero byte, up to the next zero.
    static std::optional<Bytes> decryptData(const Bytes& data, const Key& key);

    // Lower-case hex: nothing for nothing and the empty text for empty data; the second form
    // gives the empty text for both.
    static std::optional<std::string> hexStringForData(const std::optional<Bytes>& data);
    static std::string convertDataToHexStr(const std::optional<Bytes>& data);
    // Base64 with characters outside the alphabet ignored.
    static std::optional<Bytes> base64Lenient(std::string_view text);
};
