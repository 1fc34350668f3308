/*
 * Checks and unpacks two signed request forms whose fields are already parsed, and seals text in
 * the encrypted one's format. Both checks recompute an HMAC-SHA1 over values in a fixed order and
 * compare it with the one sent before giving out pairs; the encrypted path then goes from hex to
 * cipher words, text and pairs. Sealing mirrors opening, so byte order, key padding and the
 * trailing length word have to change in both together.
 */
#include "demo/account/AccountFormReader.h"

#include <algorithm>

#include "platform/crypto/Crypto.h"
#include "platform/crypto/Xxtea.h"

namespace demo {

namespace {

// A missing field and an empty one both read as "". For a repeated key, multimap's find may return
// any one of its values.
std::string single(const AccountFormReader::Fields& query, const std::string& key) {
    auto it = query.find(key);
    return it == query.end() ? std::string() : it->second;
}

// Packs the low byte first and fills the last word with zeros: "abcde" becomes 0x64636261 and
// 0x00000065.
std::vector<std::uint32_t> littleEndianWords(const platform::crypto::Bytes& bytes) {
    std::vector<std::uint32_t> words((bytes.size() + 3) / 4, 0);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        words[i / 4] |= static_cast<std::uint32_t>(bytes[i]) << (8 * (i % 4));
    return words;
}

}  // namespace

// The digest is upper-case hex and callers compare it exactly, so a lower-case sign is refused.
std::string AccountFormReader::sign(const std::string& text) const {
    return platform::crypto::hexUpper(platform::crypto::hmacSha1(appSecret_, text));
}

// Empty pieces are dropped and a piece without "=" gets an empty value: "a=1&&b" gives (a, 1) and
// (b, ""). No percent-decoding takes place here.
AccountFormReader::Pairs AccountFormReader::splitPairs(const std::string& text) {
    Pairs pairs;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        auto end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const auto pair = text.substr(start, end - start);
        const auto equals = pair.find('=');
        if (!pair.empty())
            pairs.emplace_back(pair.substr(0, equals),
                               equals == std::string::npos ? "" : pair.substr(equals + 1));
        start = end + 1;
    }
    return pairs;
}

std::optional<std::string> AccountFormReader::decryptParas(const std::string& hex,
                                                           const std::string& secret) {
    if (hex.empty()) return std::string();  // no pairs: the module sends the empty text
    auto bytes = platform::crypto::hexDecode(hex);
    // XXTEA works on whole 32-bit words and needs at least two; here these are one of text and the
    // length word.
    if (!bytes || bytes->size() < 8 || bytes->size() % 4 != 0) return std::nullopt;
    auto words = littleEndianWords(*bytes);
    // The key is the secret's first 16 bytes, a shorter secret being filled up with zeros.
    // encryptParas has to build it the same way.
    platform::crypto::Bytes keyBytes(16, 0);
    std::copy_n(secret.begin(), std::min<std::size_t>(16, secret.size()), keyBytes.begin());
    const auto keyWords = littleEndianWords(keyBytes);
    platform::crypto::xxteaDecrypt(words.data(), words.size(),
                                   {keyWords[0], keyWords[1], keyWords[2], keyWords[3]});
    const std::size_t length = words.back();
    // The length must fit the words before it: three words allow 1 to 8. A wrong key usually shows
    // up here, as a length out of range.
    if (length == 0 || length > 4 * (words.size() - 1)) return std::nullopt;
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
    return text;
}

std::string AccountFormReader::encryptParas(const std::string& text, const std::string& secret) {
    if (text.empty()) return "";
    auto words = littleEndianWords(platform::crypto::Bytes(text.begin(), text.end()));
    // The length goes in after the zero fill so that the reader can cut the fill off. "abcde"
    // gives two text words and a 5, hence 24 hex digits.
    words.push_back(static_cast<std::uint32_t>(text.size()));
    platform::crypto::Bytes keyBytes(16, 0);
    std::copy_n(secret.begin(), std::min<std::size_t>(16, secret.size()), keyBytes.begin());
    const auto keyWords = littleEndianWords(keyBytes);
    platform::crypto::xxteaEncrypt(words.data(), words.size(),
                                   {keyWords[0], keyWords[1], keyWords[2], keyWords[3]});
    platform::crypto::Bytes sealed;
    for (const auto word : words) {
        for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
    }
    return platform::crypto::hexLower(sealed);
}

std::optional<AccountFormReader::Pairs> AccountFormReader::openEncrypted(
    const Fields& query) const {
    const auto appId = single(query, "appId");
    const auto paras = single(query, "paras");
    if (appId != appKey_ || single(query, "clientType") != "30300" ||
        single(query, "format") != "json")
        return std::nullopt;
    // The sign covers "paras" as the hex text received, so it is checked before anything is
    // decrypted.
    const auto expected = sign(appId + "30300" + "json" + single(query, "version") + paras);
    if (single(query, "sign") != expected) return std::nullopt;
    auto text = decryptParas(paras, appSecret_);
    if (!text) return std::nullopt;
    return splitPairs(*text);
}

std::optional<AccountFormReader::Pairs> AccountFormReader::checkPlain(const Fields& query) const {
    if (single(query, "clientId") != appKey_) return std::nullopt;
    std::string signedText;
    Pairs pairs;
    // A multimap keeps its keys in ascending byte order already.
    for (const auto& [key, value] : query) {
        // Only values are signed, not key names: b=2, a=1 and clientId=k give "12k".
        if (key == "sign") continue;
        signedText += value;
        pairs.emplace_back(key, value);
    }
    if (single(query, "sign") != sign(signedText)) return std::nullopt;
    return pairs;
}

}  // namespace demo
