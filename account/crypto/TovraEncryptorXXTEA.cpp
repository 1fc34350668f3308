#include "account/crypto/TovraEncryptorXXTEA.h"

#include <vector>

#include "platform/crypto/Xxtea.h"

namespace {

using Bytes = TovraBytes::Bytes;

std::vector<std::uint32_t> toWords(const Bytes& data, std::size_t extra) {
    std::vector<std::uint32_t> words((data.size() + 3) / 4 + extra, 0);
    for (std::size_t i = 0; i < data.size(); ++i)
        words[i / 4] |= static_cast<std::uint32_t>(data[i]) << (8 * (i % 4));
    return words;
}

Bytes toBytes(const std::vector<std::uint32_t>& words, std::size_t count) {
    Bytes out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return out;
}

platform::crypto::XxteaKey keyWords(std::string_view key) {
    const auto bytes = TovraBytes::sixteenBytes(key);
    const auto words = toWords(bytes, 0);
    return {words[0], words[1], words[2], words[3]};
}

}  // namespace

Bytes TovraEncryptorXXTEA::encryptBytes(const Bytes& data, std::string_view key) {
    if (data.empty()) return {};
    auto words = toWords(data, 1);
    words.back() = static_cast<std::uint32_t>(data.size());
    platform::crypto::xxteaEncrypt(words.data(), words.size(), keyWords(key));
    return toBytes(words, words.size() * 4);
}

std::optional<Bytes> TovraEncryptorXXTEA::decryptBytes(const Bytes& data, std::string_view key) {
    auto words = toWords(data, 0);
    if (words.size() < 2) return std::nullopt;
    platform::crypto::xxteaDecrypt(words.data(), words.size(), keyWords(key));
    const auto length = static_cast<std::int32_t>(words.back());
    if (length < 1 || static_cast<std::size_t>(length) > 4 * words.size()) return std::nullopt;
    return toBytes(words, static_cast<std::size_t>(length));
}

std::string TovraEncryptorXXTEA::XXTEAEncryptStr(const std::optional<std::string>& text,
                                                 const std::optional<std::string>& key) {
    if (!text || !key) return "";
    const auto plain = TovraBytes::uptoZero(*text);
    const auto secret = TovraBytes::uptoZero(*key);
    if (plain.empty() || secret.empty()) return "";
    return TovraBytes::hex(encryptBytes(platform::crypto::toBytes(plain), secret), true);
}

std::string TovraEncryptorXXTEA::XXTEADEncryptStr(const std::optional<std::string>& hex,
                                                  const std::optional<std::string>& key) {
    if (!hex || !key || hex->empty() || key->empty()) return "";
    auto data = dataForHexString(hex);
    if (!data) return "";
    return XXTEADEncryptData(*data, *key).value_or("");
}

std::optional<std::string> TovraEncryptorXXTEA::XXTEADEncryptData(const Bytes& data,
                                                                  std::string_view key) {
    auto opened = decryptBytes(data, TovraBytes::uptoZero(key));
    if (!opened) return std::nullopt;
    return TovraBytes::utf8Text(*opened);
}

std::optional<std::string> TovraEncryptorXXTEA::hexStringForData(const std::optional<Bytes>& data) {
    if (!data) return std::nullopt;
    return TovraBytes::hex(*data, true);
}
