/*
 * Runs DES-ECB and AES-128-CBC over whole messages through OpenSSL. Each public function picks a
 * cipher that openSsl() fetched once and passes it with its key, vector and direction to
 * runCipher(), which does all the checking and the work. Any failure comes back as an empty
 * optional, distinct from a valid empty result.
 */
#include <openssl/evp.h>
#include <climits>
#include <memory>

#include "platform/crypto/Crypto.h"
#include "platform/crypto/OpenSslLibrary.h"

namespace platform::crypto {

namespace {

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// One block-cipher pass with PKCS#7 padding. Nothing when the cipher is unavailable, the key or
// vector has the wrong size, the input is too long for OpenSSL's int lengths, or the final
// block does not check out (truncated input, bad padding).
std::optional<Bytes> runCipher(const EVP_CIPHER* cipher, const Bytes& key, const Bytes* iv,
                               const Bytes& data, bool encrypt, bool padded = true) {
    detail::ErrorQueueMark mark;
    // The cipher is null when its fetch failed. The margin of 64 keeps the length plus padding
    // within an int.
    if (cipher == nullptr || data.size() > static_cast<std::size_t>(INT_MAX) - 64) return {};
    if (key.size() != static_cast<std::size_t>(EVP_CIPHER_get_key_length(cipher))) return {};
    const auto ivLength = static_cast<std::size_t>(EVP_CIPHER_get_iv_length(cipher));
    // A vector must be given exactly when the cipher uses one: ECB reports length 0 and gets none,
    // CBC needs 16 bytes.
    if ((iv == nullptr && ivLength != 0) || (iv != nullptr && iv->size() != ivLength)) return {};

    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex2(ctx.get(), cipher, key.data(), iv ? iv->data() : nullptr,
                                   encrypt ? 1 : 0, nullptr) != 1) {
        return {};
    }
    // Padding is on by default, so it is switched off after the set-up and before any data goes
    // in.
    if (!padded) EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    const auto blockSize = static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher));
    // Room for the input and a block more from each of the two steps below; the surplus is cut off
    // at the end.
    Bytes out(data.size() + 2 * blockSize);
    int written = 0;
    if (!data.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, data.data(),
                                          static_cast<int>(data.size())) != 1) {
        return {};
    }
    // The final step writes after the bytes already produced. Encrypting 20 bytes with AES gives
    // 16 from the update and 16 here; an empty input still yields one padding block. When
    // decrypting, bad padding shows up here.
    int last = 0;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) return {};
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return out;
}

}  // namespace

std::optional<Bytes> desEcbEncrypt(const Bytes& key, const Bytes& data) {
    return runCipher(detail::openSsl().desEcb, key, nullptr, data, true);
}

std::optional<Bytes> desEcbDecrypt(const Bytes& key, const Bytes& data) {
    return runCipher(detail::openSsl().desEcb, key, nullptr, data, false);
}

std::optional<Bytes> aes128CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& data) {
    return runCipher(detail::openSsl().aes128Cbc, key, &iv, data, true);
}

std::optional<Bytes> aes128CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& data) {
    return runCipher(detail::openSsl().aes128Cbc, key, &iv, data, false);
}

std::optional<Bytes> aes128CbcDecryptUnpadded(const Bytes& key, const Bytes& iv,
                                              const Bytes& data) {
    // Without padding, a partial block could not be completed; empty input is refused too, though
    // runCipher() would accept it.
    if (data.empty() || data.size() % 16 != 0) return {};
    return runCipher(detail::openSsl().aes128Cbc, key, &iv, data, false, false);
}

}  // namespace platform::crypto
