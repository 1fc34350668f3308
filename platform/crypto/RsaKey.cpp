/*
 * Imports RSA keys from DER or PKCS#12 bytes and runs padded or bare RSA operations with them. The
 * imports end in adopt(), which takes over the raw key and lets only type RSA through; the plain
 * key forms get there by way of decode(). The operations pick encrypt, sign, decrypt or recover
 * from the kind of key and leave the OpenSSL calls to run(). Neither run() nor adopt() sets an
 * ErrorQueueMark, so their callers must hold one.
 */
#include "platform/crypto/RsaKey.h"

#include <openssl/decoder.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "platform/crypto/OpenSslLibrary.h"

namespace platform::crypto {

namespace {

struct KeyContextFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using Context = std::unique_ptr<EVP_PKEY_CTX, KeyContextFree>;

// VerifyRecover is the counterpart of Sign: it takes the public key and returns the bytes that
// were signed, where an ordinary verify would only answer yes or no.
enum class Operation { Encrypt, Sign, Decrypt, VerifyRecover };

// One pass of EVP's encrypt, sign or decrypt with the padding given.
std::optional<Bytes> run(EVP_PKEY* key, Operation operation, int padding, const Bytes& input) {
    // The context lives for one call, so copies of a key share the key object but no state of a
    // running operation.
    Context ctx(EVP_PKEY_CTX_new_from_pkey(detail::openSsl().context, key, nullptr));
    if (!ctx) return std::nullopt;
    const int ready = operation == Operation::Encrypt ? EVP_PKEY_encrypt_init(ctx.get())
                      : operation == Operation::Sign  ? EVP_PKEY_sign_init(ctx.get())
                      : operation == Operation::VerifyRecover
                          ? EVP_PKEY_verify_recover_init(ctx.get())
                          : EVP_PKEY_decrypt_init(ctx.get());
    // The padding belongs to an operation that has begun, so it can be set only after the init
    // call. No digest is set, which is why Sign pads the input as it stands.
    if (ready != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), padding) != 1) return std::nullopt;
    const auto call = [&](unsigned char* out, std::size_t* size) {
        switch (operation) {
            case Operation::Encrypt:
                return EVP_PKEY_encrypt(ctx.get(), out, size, input.data(), input.size());
            case Operation::Sign:
                return EVP_PKEY_sign(ctx.get(), out, size, input.data(), input.size());
            case Operation::Decrypt:
                return EVP_PKEY_decrypt(ctx.get(), out, size, input.data(), input.size());
            case Operation::VerifyRecover:
                return EVP_PKEY_verify_recover(ctx.get(), out, size, input.data(), input.size());
        }
        return 0;
    };
    // The first call, with a null output, asks only for the largest possible size; the second
    // writes and sets the true one. Recovering 20 signed bytes with a 128-byte key gives 128 first
    // and then 20, so the buffer is cut down afterwards.
    std::size_t size = 0;
    if (call(nullptr, &size) != 1) return std::nullopt;
    Bytes out(size);
    if (call(out.data(), &size) != 1) return std::nullopt;
    out.resize(size);
    return out;
}

}  // namespace

void RsaKey::Free::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

std::optional<RsaKey> RsaKey::adopt(EVP_PKEY* key, bool isPrivate) {
    // Lets the import functions pass on a key they could not get without checking it themselves.
    if (key == nullptr) return std::nullopt;
    if (!EVP_PKEY_is_a(key, "RSA")) {
        // Ownership passed to this function with the call, so a refused key has to be freed here
        // or it would leak.
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    return RsaKey(key, isPrivate);
}

std::optional<RsaKey> RsaKey::decode(const Bytes& der, const char* structure, bool isPrivate) {
    detail::ErrorQueueMark mark;
    if (der.empty()) return std::nullopt;
    EVP_PKEY* key = nullptr;
    // "type-specific" names both PKCS#1 forms, so there the selection alone tells a public key
    // from a private one.
    const int selection = isPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY;
    OSSL_DECODER_CTX* ctx = OSSL_DECODER_CTX_new_for_pkey(&key, "DER", structure, "RSA", selection,
                                                          detail::openSsl().context, nullptr);
    if (ctx == nullptr) return std::nullopt;
    const unsigned char* data = der.data();
    std::size_t length = der.size();
    // The decoder lowers length by what it has read. A valid key with one byte after it leaves
    // length at 1 and is refused.
    const bool decoded = OSSL_DECODER_from_data(ctx, &data, &length) == 1 && length == 0;
    OSSL_DECODER_CTX_free(ctx);
    if (!decoded) {
        // A key followed by extra bytes has already been made at this point; when none was made,
        // freeing null does nothing.
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    return adopt(key, isPrivate);
}

std::optional<RsaKey> RsaKey::publicFromSubjectPublicKeyInfo(const Bytes& der) {
    return decode(der, "SubjectPublicKeyInfo", false);
}

std::optional<RsaKey> RsaKey::publicFromPkcs1(const Bytes& der) {
    return decode(der, "type-specific", false);
}

std::optional<RsaKey> RsaKey::privateFromPkcs8(const Bytes& der) {
    return decode(der, "PrivateKeyInfo", true);
}

std::optional<RsaKey> RsaKey::privateFromPkcs1(const Bytes& der) {
    return decode(der, "type-specific", true);
}

std::optional<RsaKey> RsaKey::publicFromCertificate(const Bytes& der) {
    detail::ErrorQueueMark mark;
    const unsigned char* data = der.data();
    X509* certificate =
        der.empty() ? nullptr : d2i_X509(nullptr, &data, static_cast<long>(der.size()));
    if (certificate == nullptr) return std::nullopt;
    EVP_PKEY* key = X509_get_pubkey(certificate);
    // X509_get_pubkey returned a reference of its own, so the key outlives the certificate.
    X509_free(certificate);
    return adopt(key, false);
}

std::optional<RsaKey> RsaKey::privateFromPkcs12(const Bytes& file, std::string_view password) {
    detail::ErrorQueueMark mark;
    const unsigned char* data = file.data();
    PKCS12* p12 =
        file.empty() ? nullptr : d2i_PKCS12(nullptr, &data, static_cast<long>(file.size()));
    if (p12 == nullptr) return std::nullopt;
    // PKCS12_parse wants a terminated string, which a string_view does not promise.
    const std::string pass(password);
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    const bool parsed = PKCS12_parse(p12, pass.c_str(), &key, &certificate, nullptr) == 1;
    X509_free(certificate);
    PKCS12_free(p12);
    if (!parsed) {
        EVP_PKEY_free(key);
        return std::nullopt;
    }
    // A file with certificates but no private key parses well and leaves key null; adopt() turns
    // that into nothing.
    return adopt(key, true);
}

std::size_t RsaKey::blockSize() const {
    return static_cast<std::size_t>(EVP_PKEY_get_size(key_.get()));
}

std::optional<Bytes> RsaKey::pkcs1Block(const Bytes& data) const {
    detail::ErrorQueueMark mark;
    // The padding takes at least 11 bytes: 00, the block type, eight filler bytes and 00. With k =
    // 128, 117 bytes still fit. Adding on the left avoids an unsigned k - 11 that would wrap for a
    // tiny key.
    if (data.size() + 11 > blockSize()) return std::nullopt;
    return run(key_.get(), private_ ? Operation::Sign : Operation::Encrypt, RSA_PKCS1_PADDING,
               data);
}

std::optional<Bytes> RsaKey::recoverSigned(const Bytes& block) const {
    detail::ErrorQueueMark mark;
    if (private_ || block.size() != blockSize()) return std::nullopt;
    return run(key_.get(), Operation::VerifyRecover, RSA_PKCS1_PADDING, block);
}

std::optional<Bytes> RsaKey::raw(const Bytes& block) const {
    detail::ErrorQueueMark mark;
    const std::size_t k = blockSize();
    // The upper bound also keeps the unsigned k - block.size() below from wrapping.
    if (block.empty() || block.size() > k) return std::nullopt;
    // OpenSSL takes exactly k bytes; a shorter block is the same number with its leading zeros.
    Bytes full(k - block.size(), 0);
    full.insert(full.end(), block.begin(), block.end());
    // Without padding, both choices are a plain modular exponentiation: with the private exponent
    // for Decrypt, with the public one for Encrypt.
    auto out =
        run(key_.get(), private_ ? Operation::Decrypt : Operation::Encrypt, RSA_NO_PADDING, full);
    // Keeps the promised k bytes: a 127-byte result for k = 128 gets one zero in front, which
    // leaves the number unchanged.
    if (out && out->size() < k) out->insert(out->begin(), k - out->size(), 0);
    return out;
}

}  // namespace platform::crypto
