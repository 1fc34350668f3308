#include "account/crypto/TovraEncryptorRSA.h"

#include <array>

#include "platform/foundation/FileManager.h"

namespace {

using Bytes = TovraBytes::Bytes;

constexpr std::array<std::uint8_t, 15> kRsaAlgorithm = {
    0x30, 0x0D, 0x06, 0x09, 0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x01, 0x01, 0x05, 0x00};

// Only what lies between the two marker lines, when the text has both.
std::string_view betweenMarkers(std::string_view text, std::string_view begin,
                                std::string_view end) {
    const auto from = text.find(begin);
    const auto to = text.find(end);
    if (from == std::string_view::npos || to == std::string_view::npos || to < from) return text;
    return text.substr(from + begin.size(), to - from - begin.size());
}

std::optional<Bytes> keyBytes(std::string_view text, bool isPrivate) {
    if (isPrivate) {
        text = betweenMarkers(text, "-----BEGIN RSA PRIVATE KEY-----",
                              "-----END RSA PRIVATE KEY-----");
        text = betweenMarkers(text, "-----BEGIN PRIVATE KEY-----", "-----END PRIVATE KEY-----");
    } else {
        text = betweenMarkers(text, "-----BEGIN PUBLIC KEY-----", "-----END PUBLIC KEY-----");
    }
    return TovraEncryptorRSA::base64Lenient(text);
}

// A DER length field at `at`: one byte below 0x81, else that byte minus 0x80 further bytes.
// Returns the offset after it, or nothing past the end.
std::optional<std::size_t> skipLength(const Bytes& der, std::size_t at) {
    if (at >= der.size()) return std::nullopt;
    const std::size_t next = der[at] < 0x81 ? at + 1 : at + 1 + (der[at] - 0x80);
    if (next > der.size()) return std::nullopt;
    return next;
}

std::optional<Bytes> readFile(const std::string& path) {
    auto text = platform::FileManager::readFile(path);
    if (!text) return std::nullopt;
    return platform::crypto::toBytes(*text);
}

}  // namespace

std::optional<Bytes> TovraEncryptorRSA::base64Lenient(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (platform::crypto::base64DigitValue(c) >= 0) kept += c;
    }
    if (kept.size() % 4 == 1) return std::nullopt;
    while (kept.size() % 4 != 0) kept += '=';
    return platform::crypto::base64Decode(kept);
}

std::optional<Bytes> TovraEncryptorRSA::stripPublicKeyHeader(const Bytes& der) {
    if (der.empty() || der[0] != 0x30) return std::nullopt;
    auto at = skipLength(der, 1);
    if (!at || *at + kRsaAlgorithm.size() > der.size()) return std::nullopt;
    if (!std::equal(kRsaAlgorithm.begin(), kRsaAlgorithm.end(), der.begin() + *at))
        return std::nullopt;
    *at += kRsaAlgorithm.size();
    if (*at >= der.size() || der[*at] != 0x03) return std::nullopt;
    at = skipLength(der, *at + 1);
    if (!at || *at >= der.size() || der[*at] != 0x00) return std::nullopt;
    return Bytes(der.begin() + *at + 1, der.end());
}

std::optional<Bytes> TovraEncryptorRSA::stripPrivateKeyHeader(const Bytes& der) {
    if (der.size() < 24 || der[22] != 0x04) return std::nullopt;
    std::size_t length = der[23];
    std::size_t start = 24;
    if (length & 0x80) {
        const std::size_t count = length & 0x7F;
        if (count == 0 || count > sizeof(std::size_t) || der.size() < 24 + count)
            return std::nullopt;
        length = 0;
        for (std::size_t i = 0; i < count; ++i) length = length << 8 | der[24 + i];
        start = 24 + count;
    }
    if (start > der.size() || length > der.size() - start) return std::nullopt;
    return Bytes(der.begin() + start, der.begin() + start + length);
}

std::optional<TovraEncryptorRSA::Key> TovraEncryptorRSA::addPublicKey(std::string_view text) {
    auto der = keyBytes(text, false);
    auto inner = der ? stripPublicKeyHeader(*der) : std::nullopt;
    if (!inner || inner->empty()) return std::nullopt;
    return Key::publicFromPkcs1(*inner);
}

std::optional<TovraEncryptorRSA::Key> TovraEncryptorRSA::addPrivateKey(std::string_view text) {
    auto der = keyBytes(text, true);
    auto inner = der ? stripPrivateKeyHeader(*der) : std::nullopt;
    if (!inner || inner->empty()) return std::nullopt;
    return Key::privateFromPkcs1(*inner);
}

std::optional<Bytes> TovraEncryptorRSA::encryptData(const Bytes& data, const Key& key) {
    const std::size_t chunk = key.blockSize() - 11;
    Bytes out;
    for (std::size_t at = 0; at < data.size(); at += chunk) {
        const auto end =
            data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), at + chunk));
        auto block = key.pkcs1Block(Bytes(data.begin() + static_cast<std::ptrdiff_t>(at), end));
        if (!block) return std::nullopt;
        out.insert(out.end(), block->begin(), block->end());
    }
    return out;
}

std::optional<Bytes> TovraEncryptorRSA::decryptData(const Bytes& data, const Key& key) {
    const std::size_t k = key.blockSize();
    if (!key.isPrivate() && data.size() % k != 0) return std::nullopt;
    Bytes out;
    for (std::size_t at = 0; at < data.size(); at += k) {
        const auto end = data.begin() + static_cast<std::ptrdiff_t>(std::min(data.size(), at + k));
        const Bytes chunk(data.begin() + static_cast<std::ptrdiff_t>(at), end);
        if (!key.isPrivate()) {
            // What the service signed: the padding is checked in full, or nothing is read.
            auto signedBytes = key.recoverSigned(chunk);
            if (!signedBytes) return std::nullopt;
            out.insert(out.end(), signedBytes->begin(),
                       std::find(signedBytes->begin(), signedBytes->end(), 0));
            continue;
        }
        auto block = key.raw(chunk);
        if (!block) return std::nullopt;
        // The phone's key store gives the block without its leading zero byte; OpenSSL keeps
        // it, and the padding's zero cut must not stop there.
        auto from = block->begin();
        if (from != block->end() && *from == 0) ++from;
        auto zero = std::find(from, block->end(), 0);
        if (zero != block->end()) {
            from = zero + 1;
            zero = std::find(from, block->end(), 0);
        }
        out.insert(out.end(), from, zero);
    }
    return out;
}

std::optional<Bytes> TovraEncryptorRSA::encryptData(const Bytes& data, std::string_view publicKey) {
    auto key = addPublicKey(publicKey);
    if (!key) return std::nullopt;
    return encryptData(data, *key);
}

std::optional<std::string> TovraEncryptorRSA::encryptString(std::string_view text,
                                                            std::string_view publicKey) {
    return hexStringForData(encryptData(platform::crypto::toBytes(text), publicKey));
}

std::optional<std::string> TovraEncryptorRSA::encryptStringEncodeBase64(
    std::string_view text, std::string_view publicKey) {
    auto sealed = encryptData(platform::crypto::toBytes(text), publicKey);
    if (!sealed) return std::nullopt;
    return platform::crypto::base64Encode(*sealed);
}

std::optional<Bytes> TovraEncryptorRSA::decryptData(const Bytes& data, std::string_view publicKey) {
    auto key = addPublicKey(publicKey);
    if (!key) return std::nullopt;
    return decryptData(data, *key);
}

std::optional<Bytes> TovraEncryptorRSA::decryptDataWithPrivateKey(const Bytes& data,
                                                                  std::string_view privateKey) {
    auto key = addPrivateKey(privateKey);
    if (!key) return std::nullopt;
    return decryptData(data, *key);
}

std::optional<std::string> TovraEncryptorRSA::decryptString(std::string_view base64,
                                                            std::string_view publicKey) {
    auto data = base64Lenient(base64);
    auto opened = data ? decryptData(*data, publicKey) : std::nullopt;
    return opened ? TovraBytes::utf8Text(*opened) : std::nullopt;
}

std::optional<std::string> TovraEncryptorRSA::decryptStringWithPrivateKey(
    std::string_view base64, std::string_view privateKey) {
    auto data = base64Lenient(base64);
    auto opened = data ? decryptDataWithPrivateKey(*data, privateKey) : std::nullopt;
    return opened ? TovraBytes::utf8Text(*opened) : std::nullopt;
}

std::optional<std::string> TovraEncryptorRSA::encryptString(
    std::string_view text, const std::optional<Key>& publicKeyRef) {
    if (!publicKeyRef) return std::nullopt;
    return hexStringForData(encryptData(platform::crypto::toBytes(text), *publicKeyRef));
}

std::optional<std::string> TovraEncryptorRSA::decryptString(
    std::string_view base64, const std::optional<Key>& privateKeyRef) {
    if (!privateKeyRef) return std::nullopt;
    auto data = base64Lenient(base64);
    auto opened = data ? decryptData(*data, *privateKeyRef) : std::nullopt;
    return opened ? TovraBytes::utf8Text(*opened) : std::nullopt;
}

std::optional<TovraEncryptorRSA::Key> TovraEncryptorRSA::getPublicKeyRefWithContentsOfFile(
    const std::string& path) {
    auto der = path.empty() ? std::nullopt : readFile(path);
    if (!der) return std::nullopt;
    return Key::publicFromCertificate(*der);
}

std::optional<std::string> TovraEncryptorRSA::encryptStringWithCertificateFile(
    std::string_view text, const std::string& path) {
    return encryptString(text, getPublicKeyRefWithContentsOfFile(path));
}

std::optional<TovraEncryptorRSA::Key> TovraEncryptorRSA::getPrivateKeyRefWithContentsOfFile(
    const std::string& path, const std::optional<std::string>& password) {
    auto file = path.empty() ? std::nullopt : readFile(path);
    if (!file) return std::nullopt;
    return Key::privateFromPkcs12(*file, password.value_or(""));
}

std::optional<std::string> TovraEncryptorRSA::decryptStringWithPkcs12File(
    std::string_view base64, const std::string& path, const std::optional<std::string>& password) {
    return decryptString(base64, getPrivateKeyRefWithContentsOfFile(path, password));
}

std::optional<std::string> TovraEncryptorRSA::hexStringForData(const std::optional<Bytes>& data) {
    if (!data) return std::nullopt;
    return TovraBytes::hex(*data, true);
}

std::string TovraEncryptorRSA::convertDataToHexStr(const std::optional<Bytes>& data) {
    return hexStringForData(data).value_or("");
}
