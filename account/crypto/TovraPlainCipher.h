#pragma once

#include <optional>
#include <string_view>

#include "account/crypto/TovraBytes.h"
#include "platform/crypto/DigestStream.h"

// The plain routines beneath the secure parameter module: AES-128-CBC under the module's fixed
// vector, MD5, SHA-1 and HMAC-SHA1 on bytes.
class TovraPlainCipher {
  public:
    using Bytes = TovraBytes::Bytes;
    static constexpr std::size_t kLongestInput = 2097151;

    // PKCS#7 padding of 1 to 16 bytes; nothing for a length outside 1 to kLongestInput.
    static std::optional<Bytes> aesCbcEncrypt(const Bytes& input, const Bytes& key16);
    // Shortened by the value P of the last byte when P is 1 to 16 (the other padding bytes are
    // not looked at); nothing for a length outside 1 to kLongestInput or not a multiple of 16.
    static std::optional<Bytes> aesCbcDecrypt(const Bytes& input, const Bytes& key16);
    // The 16-byte digest followed by a zero byte.
    static Bytes md5(const Bytes& input);
    // Streamed, so that a message of any length fits.
    static Bytes hmacSha1(const Bytes& message, const Bytes& key);

    // SHA-1 with reset, update, final and a read of the digest.
    class Sha1 {
      public:
        void reset() {
            stream_.reset();
            digest_.clear();
        }
        void update(const Bytes& data) { stream_.update(data.data(), data.size()); }
        void final() { digest_ = stream_.finish(); }
        const Bytes& digest() const { return digest_; }

      private:
        platform::crypto::DigestStream stream_{platform::crypto::DigestStream::Kind::SHA1};
        Bytes digest_;
    };
};
