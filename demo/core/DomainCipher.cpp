#include "demo/core/DomainCipher.h"

#include <span>

#include "demo/gateway/SessionToken.h"
#include "platform/crypto/Blowfish.h"
#include "platform/crypto/Crypto.h"

namespace demo {

namespace {

std::string keyOf(std::string_view domain) {
    std::string key(domain);
    if (key.size() % 2 != 0) key.push_back('0');
    return key;
}

// A user id, a 13-digit time and a resource id or passport fit in a few blocks; more is not a
// token.
constexpr std::size_t kMaxTokenLength = 1024;

}  // namespace

std::optional<std::string> decipherUnderDomain(std::string_view hex, std::string_view domain) {
    using platform::crypto::Blowfish;
    if (hex.empty() || hex.size() > kMaxTokenLength) return std::nullopt;
    auto cipher = fromHexLower(hex);
    auto fish = Blowfish::make(platform::crypto::toBytes(keyOf(domain)));
    if (!cipher || cipher->size() % Blowfish::blockSize != 0 || !fish) return std::nullopt;
    platform::crypto::Bytes data = platform::crypto::toBytes(*cipher);
    for (std::size_t at = 0; at < data.size(); at += Blowfish::blockSize) {
        fish->decipherBlock(std::span(data).subspan(at).first<Blowfish::blockSize>());
    }
    const std::string plain = platform::crypto::toString(data);
    return plain.substr(0, plain.find('\0'));
}

}  // namespace demo
