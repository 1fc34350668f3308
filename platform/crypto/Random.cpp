/*
 * Draws random bytes from the shared library context; an empty result for a nonzero count means
 * the generator failed.
 */
#include <openssl/rand.h>

#include "platform/crypto/Crypto.h"
#include "platform/crypto/OpenSslLibrary.h"

namespace platform::crypto {

Bytes randomBytes(std::size_t count) {
    detail::ErrorQueueMark mark;
    Bytes out(count);
    if (count == 0) return out;
    if (RAND_bytes_ex(detail::openSsl().context, out.data(), count, 0) != 1) return {};
    return out;
}

}  // namespace platform::crypto
