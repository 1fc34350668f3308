#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/crypto/Crypto.h"

typedef struct evp_pkey_st EVP_PKEY;

namespace platform::crypto {

// One RSA key, public or private, on OpenSSL. Each caller imports its own key object for the
// operation at hand, so there is no shared key-store item for two operations to race on. Every
// operation fails as a value (nothing) and leaves OpenSSL's error queue as it found it.
class RsaKey {
  public:
    // DER forms: a SubjectPublicKeyInfo, a bare PKCS#1 RSAPublicKey, a PKCS#8 PrivateKeyInfo, a
    // bare PKCS#1 RSAPrivateKey. Nothing when the bytes are not such a key of type RSA.
    static std::optional<RsaKey> publicFromSubjectPublicKeyInfo(const Bytes& der);
    static std::optional<RsaKey> publicFromPkcs1(const Bytes& der);
    static std::optional<RsaKey> privateFromPkcs8(const Bytes& der);
    static std::optional<RsaKey> privateFromPkcs1(const Bytes& der);
    // The public key of a DER X.509 certificate.
    static std::optional<RsaKey> publicFromCertificate(const Bytes& der);
    // The private key of a PKCS#12 file's identity, opened with the password.
    static std::optional<RsaKey> privateFromPkcs12(const Bytes& file, std::string_view password);

    bool isPrivate() const { return private_; }
    // k: the modulus size in bytes (128 for a 1,024-bit key).
    std::size_t blockSize() const;

    // PKCS#1 v1.5: a public key encrypts (block type 2), a private key signs the bytes as they
    // are (block type 1, no digest info). At most k - 11 bytes; the result has k bytes.
    std::optional<Bytes> pkcs1Block(const Bytes& data) const;
    // A public key's reading of one block that the private key signed with PKCS#1 v1.5 block
    // type 1 (pkcs1Block): exactly k bytes in, the signed bytes out. OpenSSL checks the whole
    // padding (00 01, at least eight FF bytes, 00); any other block is nothing.
    std::optional<Bytes> recoverSigned(const Bytes& block) const;
    // The bare RSA operation of the key's kind on one block of at most k bytes (read as a
    // big-endian number below the modulus); the result has k bytes, leading zeros kept.
    std::optional<Bytes> raw(const Bytes& block) const;

  private:
    struct Free {
        void operator()(EVP_PKEY* key) const;
    };
    RsaKey(EVP_PKEY* key, bool isPrivate) : key_(key, Free{}), private_(isPrivate) {}
    static std::optional<RsaKey> decode(const Bytes& der, const char* structure, bool isPrivate);
    static std::optional<RsaKey> adopt(EVP_PKEY* key, bool isPrivate);

    std::shared_ptr<EVP_PKEY> key_;
    bool private_ = false;
};

}  // namespace platform::crypto
