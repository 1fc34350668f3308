/*
 * Hashes data that arrives in pieces, as a plain digest or as an HMAC. In both classes ok_ records
 * whether every step so far succeeded; once it is false, further pieces are ignored and finish()
 * returns empty bytes. DigestStream is ready for a new message after finish(), whereas an
 * HmacSha1Stream serves one message only.
 */
#include "platform/crypto/DigestStream.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>

#include "platform/crypto/OpenSslLibrary.h"

namespace platform::crypto {

namespace {

// A byte that stands in for the data of an empty view, which OpenSSL may read as "no key".
const unsigned char kNoKeyByte = 0;

}  // namespace

void DigestStream::Free::operator()(EVP_MD_CTX* ctx) const {
    EVP_MD_CTX_free(ctx);
}

DigestStream::DigestStream(Kind kind) : kind_(kind), ctx_(EVP_MD_CTX_new()) {
    reset();
}

// Drops whatever was fed so far and clears an earlier failure. It also covers the case where the
// constructor got no context.
void DigestStream::reset() {
    detail::ErrorQueueMark mark;
    const EVP_MD* md = kind_ == Kind::MD5 ? detail::openSsl().md5 : detail::openSsl().sha1;
    ok_ = ctx_ && md != nullptr && EVP_DigestInit_ex2(ctx_.get(), md, nullptr) == 1;
}

void DigestStream::update(const std::uint8_t* data, std::size_t size) {
    detail::ErrorQueueMark mark;
    // Skipping pieces after a failure prevents a digest of a message with a gap in it.
    if (ok_ && size > 0) ok_ = EVP_DigestUpdate(ctx_.get(), data, size) == 1;
}

Bytes DigestStream::finish() {
    detail::ErrorQueueMark mark;
    // Sized for the longest digest, then cut to the length OpenSSL reports: 16 or 20 bytes here.
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    const bool done = ok_ && EVP_DigestFinal_ex(ctx_.get(), out.data(), &size) == 1;
    out.resize(done ? size : 0);
    reset();
    return out;
}

void HmacSha1Stream::Free::operator()(EVP_MAC_CTX* ctx) const {
    EVP_MAC_CTX_free(ctx);
}

HmacSha1Stream::HmacSha1Stream(std::string_view key) {
    detail::ErrorQueueMark mark;
    EVP_MAC* mac = EVP_MAC_fetch(detail::openSsl().context, "HMAC", nullptr);
    // Leaving early keeps ok_ false, so finish() returns empty bytes.
    if (mac == nullptr) return;
    ctx_.reset(EVP_MAC_CTX_new(mac));
    // The context holds its own reference to the algorithm, so this one can go at once.
    EVP_MAC_free(mac);
    if (!ctx_) return;
    char digest[] = "SHA1";
    // The parameter points at the digest array, which must live until EVP_MAC_init; size 0 lets
    // OpenSSL measure the string.
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_END};
    const auto* keyBytes =
        key.empty() ? &kNoKeyByte : reinterpret_cast<const unsigned char*>(key.data());
    ok_ = EVP_MAC_init(ctx_.get(), keyBytes, key.size(), params) == 1;
}

void HmacSha1Stream::update(const std::uint8_t* data, std::size_t size) {
    detail::ErrorQueueMark mark;
    if (ok_ && size > 0) ok_ = EVP_MAC_update(ctx_.get(), data, size) == 1;
}

Bytes HmacSha1Stream::finish() {
    detail::ErrorQueueMark mark;
    Bytes out(20);
    std::size_t size = 0;
    const bool done =
        ok_ && EVP_MAC_final(ctx_.get(), out.data(), &size, out.size()) == 1 && size == out.size();
    // The key is not kept, so there is no restart: a second finish() returns empty bytes.
    ok_ = false;
    out.resize(done ? size : 0);
    return out;
}

}  // namespace platform::crypto
