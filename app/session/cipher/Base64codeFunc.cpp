/*
 * Turns text into DES-sealed Base64 and back. Encoding goes from text to bytes, through the cipher
 * and into Base64; decoding takes the same steps in reverse and then checks that the result is
 * UTF-8. Both directions look up the key text in the settings on each call, so no key is kept
 * here, and a failing step ends the call with nullopt.
 */
#include "app/session/cipher/Base64codeFunc.h"

#include <array>
#include <cstring>

#include "app/session/cipher/CipherText.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"

namespace {

using platform::crypto::Bytes;

constexpr std::size_t kKeyBufferBytes = 33;
constexpr std::size_t kLongestKey = kKeyBufferBytes - 1;  // room for the terminating zero
constexpr std::size_t kDesKeyBytes = 8;

// The key text in a zeroed buffer, of which DES takes the first 8 bytes.
std::optional<Bytes> desKey(std::string_view key) {
    // This limit keeps the copy below inside the buffer, with at least one zero byte after the
    // key.
    if (key.size() > kLongestKey) return std::nullopt;
    std::array<std::uint8_t, kKeyBufferBytes> buffer{};
    if (!key.empty()) std::memcpy(buffer.data(), key.data(), key.size());
    // A longer key counts only by its first 8 bytes, while "abc" becomes its three bytes followed
    // by five zeros.
    return Bytes(buffer.begin(), buffer.begin() + kDesKeyBytes);
}

std::optional<std::string> textKey() {
    auto key = platform::Settings::shared().find("cipher.textKey");
    if (!key || key->empty()) {
        KIB_LOG_ERROR("cipher.textKey is not set");
        return std::nullopt;
    }
    return key;
}

bool skipped(char c) {
    return c == '=' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

std::optional<Bytes> Base64codeFunc::DESEncrypt(const Bytes& data, std::string_view key) {
    const auto k = desKey(key);
    return k ? platform::crypto::desEcbEncrypt(*k, data) : std::nullopt;
}

std::optional<Bytes> Base64codeFunc::DESDecrypt(const Bytes& data, std::string_view key) {
    const auto k = desKey(key);
    return k ? platform::crypto::desEcbDecrypt(*k, data) : std::nullopt;
}

std::optional<std::string> Base64codeFunc::base64StringFromText(
    std::optional<std::string_view> text) {
    // Returns before the key lookup, so an empty text succeeds even when the setting is missing.
    if (!text || text->empty()) return std::string();
    const auto key = textKey();
    if (!key) return std::nullopt;
    const auto sealed = DESEncrypt(platform::crypto::toBytes(*text), *key);
    if (!sealed) return std::nullopt;
    return base64EncodedStringFrom(*sealed);
}

std::optional<std::string> Base64codeFunc::textFromBase64String(
    std::optional<std::string_view> base64) {
    if (!base64 || base64->empty()) return std::string();
    const auto key = textKey();
    if (!key) return std::nullopt;
    const auto data = dataWithBase64EncodedString(*base64);
    if (!data) return std::nullopt;
    const auto plain = DESDecrypt(*data, *key);
    if (!plain) return std::nullopt;
    std::string text = platform::crypto::toString(*plain);
    // Decryption under a wrong key can by chance end in valid padding, and the bytes it leaves are
    // then arbitrary; this check stops those that are not UTF-8 from reaching the caller as text.
    if (!platform::URLEscaping::isValidUTF8(text)) return std::nullopt;
    return text;
}

std::optional<Bytes> Base64codeFunc::dataWithBase64EncodedString(std::string_view text) {
    if (!cipher_text::isAscii(text)) return std::nullopt;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int count = 0;
    for (char c : text) {
        if (skipped(c)) continue;
        const int v = platform::crypto::base64DigitValue(c);
        if (v < 0) return std::nullopt;
        // Four digits of 6 bits fill 24 bits, cut into three bytes from the top: "TWFu" has the
        // digits 19, 22, 5, 46 and gives 77, 97, 110.
        group = group << 6 | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    // A single left-over digit carries 6 bits, too few for a byte.
    if (count == 1) return std::nullopt;
    // Two digits hold 12 bits, of which the low 4 are dropped: "TQ" is 19, 16, so 1232 >> 4 gives
    // 77.
    if (count == 2) out.push_back(static_cast<std::uint8_t>(group >> 4));
    if (count == 3) {
        // Three digits hold 18 bits: two bytes, with the low 2 bits dropped.
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return out;
}

std::string Base64codeFunc::base64EncodedStringFrom(const Bytes& data) {
    return platform::crypto::base64Encode(data);
}
