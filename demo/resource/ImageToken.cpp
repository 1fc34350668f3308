#include "demo/resource/ImageToken.h"

#include <charconv>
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

// A user id, a 13-digit time and a resource id fit in a few blocks; more is not a token.
constexpr std::size_t kMaxTokenLength = 1024;

std::optional<std::string> decipher(std::string_view token, std::string_view domain) {
    using platform::crypto::Blowfish;
    if (token.empty() || token.size() > kMaxTokenLength) return std::nullopt;
    auto cipher = fromHexLower(token);
    auto fish = Blowfish::make(platform::crypto::toBytes(keyOf(domain)));
    if (!cipher || cipher->size() % Blowfish::blockSize != 0 || !fish) return std::nullopt;
    platform::crypto::Bytes data = platform::crypto::toBytes(*cipher);
    for (std::size_t at = 0; at < data.size(); at += Blowfish::blockSize) {
        fish->decipherBlock(std::span(data).subspan(at).first<Blowfish::blockSize>());
    }
    const std::string plain = platform::crypto::toString(data);
    return plain.substr(0, plain.find('\0'));
}

std::optional<long long> decimal(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<ImageToken> readImageToken(std::string_view token, std::string_view domain) {
    auto plain = decipher(token, domain);
    if (!plain) return std::nullopt;
    const auto first = plain->find('@');
    const auto second = first == std::string::npos ? first : plain->find('@', first + 1);
    if (second == std::string::npos) return std::nullopt;
    auto expiry = decimal(std::string_view(*plain).substr(first + 1, second - first - 1));
    if (!expiry) return std::nullopt;
    return ImageToken{plain->substr(0, first), *expiry, plain->substr(second + 1)};
}

}  // namespace demo
