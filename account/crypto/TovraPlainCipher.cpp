#include "account/crypto/TovraPlainCipher.h"

#include "account/crypto/TovraAESCrypt.h"

namespace {

bool lengthFits(std::size_t size) {
    return size >= 1 && size <= TovraPlainCipher::kLongestInput;
}

}  // namespace

std::optional<TovraPlainCipher::Bytes> TovraPlainCipher::aesCbcEncrypt(const Bytes& input,
                                                                       const Bytes& key16) {
    if (!lengthFits(input.size()) || key16.size() != 16) return std::nullopt;
    return platform::crypto::aes128CbcEncrypt(
        key16, TovraBytes::sixteenBytes(TovraAESCrypt::fixedIV()), input);
}

std::optional<TovraPlainCipher::Bytes> TovraPlainCipher::aesCbcDecrypt(const Bytes& input,
                                                                       const Bytes& key16) {
    if (!lengthFits(input.size()) || input.size() % 16 != 0 || key16.size() != 16)
        return std::nullopt;
    auto plain = platform::crypto::aes128CbcDecryptUnpadded(
        key16, TovraBytes::sixteenBytes(TovraAESCrypt::fixedIV()), input);
    if (!plain || plain->empty()) return plain;
    const std::size_t pad = plain->back();
    if (pad >= 1 && pad <= 16) plain->resize(plain->size() - pad);
    return plain;
}

TovraPlainCipher::Bytes TovraPlainCipher::md5(const Bytes& input) {
    const auto digest = platform::crypto::md5(
        std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
    Bytes out(digest.begin(), digest.end());
    out.push_back(0);
    return out;
}

TovraPlainCipher::Bytes TovraPlainCipher::hmacSha1(const Bytes& message, const Bytes& key) {
    platform::crypto::HmacSha1Stream mac(
        std::string_view(reinterpret_cast<const char*>(key.data()), key.size()));
    mac.update(message.data(), message.size());
    return mac.finish();
}
