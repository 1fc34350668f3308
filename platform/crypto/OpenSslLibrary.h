#pragma once

// Private to platform/crypto: the OpenSSL objects every operation shares.
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/types.h>

namespace platform::crypto::detail {

// A library context of our own with the "legacy" (single DES) and "default" providers, so the
// process-wide OpenSSL state stays untouched. Made once, thread-safe; a member is null when
// OpenSSL could not provide it, and the operations that need it then fail as values.
struct OpenSslLibrary {
    OSSL_LIB_CTX* context = nullptr;
    EVP_MD* md5 = nullptr;
    EVP_MD* sha1 = nullptr;
    EVP_CIPHER* desEcb = nullptr;
    EVP_CIPHER* aes128Cbc = nullptr;

    OpenSslLibrary();
    ~OpenSslLibrary();
    OpenSslLibrary(const OpenSslLibrary&) = delete;
    OpenSslLibrary& operator=(const OpenSslLibrary&) = delete;

  private:
    OSSL_PROVIDER* legacy_ = nullptr;
    OSSL_PROVIDER* default_ = nullptr;
};

const OpenSslLibrary& openSsl();

// Drops the errors an operation leaves on this thread's OpenSSL error queue, so that a failed
// decryption here never shows up as the cause of someone else's (say, a TLS) failure.
class ErrorQueueMark {
  public:
    ErrorQueueMark() { ERR_set_mark(); }
    ~ErrorQueueMark() { ERR_pop_to_mark(); }
    ErrorQueueMark(const ErrorQueueMark&) = delete;
    ErrorQueueMark& operator=(const ErrorQueueMark&) = delete;
};

}  // namespace platform::crypto::detail
