#pragma once

#include <memory>
#include <string_view>

#include "platform/crypto/Crypto.h"

typedef struct evp_md_ctx_st EVP_MD_CTX;
typedef struct evp_mac_ctx_st EVP_MAC_CTX;

namespace platform::crypto {

// A digest fed piece by piece, so that files and long messages are hashed in constant memory.
// finish() returns the digest (empty should OpenSSL fail) and starts over.
class DigestStream {
  public:
    enum class Kind { MD5, SHA1 };
    explicit DigestStream(Kind kind);
    void reset();
    void update(const std::uint8_t* data, std::size_t size);
    void update(std::string_view data) {
        update(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
    Bytes finish();

  private:
    struct Free {
        void operator()(EVP_MD_CTX* ctx) const;
    };
    Kind kind_;
    std::unique_ptr<EVP_MD_CTX, Free> ctx_;
    bool ok_ = false;
};

// HMAC-SHA1 (RFC 2104) fed piece by piece: no work buffer bounds the message's length.
class HmacSha1Stream {
  public:
    explicit HmacSha1Stream(std::string_view key);
    void update(const std::uint8_t* data, std::size_t size);
    void update(std::string_view data) {
        update(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
    // The 20-byte code; empty should OpenSSL fail.
    Bytes finish();

  private:
    struct Free {
        void operator()(EVP_MAC_CTX* ctx) const;
    };
    std::unique_ptr<EVP_MAC_CTX, Free> ctx_;
    bool ok_ = false;
};

}  // namespace platform::crypto
