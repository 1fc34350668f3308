#include "platform/crypto/OpenSslLibrary.h"

#include "platform/crypto/Crypto.h"

#include <openssl/provider.h>

namespace platform::crypto::detail {

OpenSslLibrary::OpenSslLibrary() {
    context = OSSL_LIB_CTX_new();
    if (context == nullptr) return;
    legacy_ = OSSL_PROVIDER_load(context, "legacy");
    default_ = OSSL_PROVIDER_load(context, "default");
    md5 = EVP_MD_fetch(context, "MD5", nullptr);
    sha1 = EVP_MD_fetch(context, "SHA1", nullptr);
    desEcb = EVP_CIPHER_fetch(context, "DES-ECB", nullptr);
    aes128Cbc = EVP_CIPHER_fetch(context, "AES-128-CBC", nullptr);
}

OpenSslLibrary::~OpenSslLibrary() {
    EVP_CIPHER_free(aes128Cbc);
    EVP_CIPHER_free(desEcb);
    EVP_MD_free(sha1);
    EVP_MD_free(md5);
    if (default_ != nullptr) OSSL_PROVIDER_unload(default_);
    if (legacy_ != nullptr) OSSL_PROVIDER_unload(legacy_);
    OSSL_LIB_CTX_free(context);
}

const OpenSslLibrary& openSsl() {
    // OpenSSL registers its own exit handler while this is being made, so this object is
    // destroyed before OpenSSL cleans up.
    static const OpenSslLibrary library;
    return library;
}

}  // namespace platform::crypto::detail

namespace platform::crypto {

void startLibrary() {
    (void)detail::openSsl();
}

}  // namespace platform::crypto
