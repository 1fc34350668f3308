/*
 * Decrypts an account-module sign and splits the plain text into an expiry and a list of named
 * fields. Decryption, splitting and the expiry check run in that order, and the first failure ends
 * the reading with nothing. Whether the expiry has passed is left to the caller.
 */
#include "demo/signon/CellularSign.h"

#include <algorithm>

#include "demo/core/Decimal.h"
#include "platform/crypto/Crypto.h"

namespace demo {

namespace {

// A result of a few tokens and ids; more is not a sign.
constexpr std::size_t kMaxSignLength = 8192;
constexpr std::string_view kExpire = "_expire";

std::optional<std::string> decrypt(std::string_view base64, std::string_view key,
                                   std::string_view iv) {
    if (key.size() != 16 || iv.size() != 16 || base64.size() > kMaxSignLength) return std::nullopt;
    std::string text(base64);
    // Query decoding turns "+" into a blank, and Base64 has no blank of its own, so the swap back
    // is unambiguous.
    for (char& c : text) {
        if (c == ' ') c = '+';
    }
    auto cipher = platform::crypto::base64Decode(text);
    if (!cipher || cipher->empty()) return std::nullopt;
    auto plain = platform::crypto::aes128CbcDecrypt(platform::crypto::toBytes(key),
                                                    platform::crypto::toBytes(iv), *cipher);
    if (!plain) return std::nullopt;
    return platform::crypto::toString(*plain);
}

std::vector<std::pair<std::string, std::string>> pairsOf(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!text.empty()) {
        // The min calls turn "not found" into the end of the text, so "a=1&b" gives ("a", "1") and
        // ("b", ""). Only the first "=" splits, which keeps any "=" inside a value.
        const auto end = std::min(text.find('&'), text.size());
        const std::string_view pair = text.substr(0, end);
        const auto equals = std::min(pair.find('='), pair.size());
        pairs.emplace_back(pair.substr(0, equals), pair.substr(std::min(equals + 1, pair.size())));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pairs;
}

}  // namespace

std::optional<std::string> CellularSign::field(std::string_view name) const {
    for (const auto& [key, value] : fields) {
        if (key == name) return value;
    }
    return std::nullopt;
}

std::optional<CellularSign> readCellularSign(std::string_view base64, std::string_view key,
                                             std::string_view iv) {
    auto plain = decrypt(base64, key, iv);
    if (!plain) return std::nullopt;
    auto pairs = pairsOf(*plain);
    // The expiry must come first; an "_expire" further back does not count.
    if (pairs.empty() || pairs.front().first != kExpire) return std::nullopt;
    auto expire = decimalNumber(pairs.front().second);
    if (!expire) return std::nullopt;
    pairs.erase(pairs.begin());
    return CellularSign{*expire, std::move(pairs)};
}

}  // namespace demo
