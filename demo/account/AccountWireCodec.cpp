/*
 * Opens the signed and encrypted parameter texts sent to the account service and seals the
 * answers. A text goes through open, which checks the signature, unwraps the AES key with RSA and
 * decrypts the data into a JSON object; read calls open first, then checks kind, app key and time.
 * Answers are sealed under another key but with the same IV. The strings set at construction are
 * only read later, so calls need no particular order.
 */
#include "demo/account/AccountWireCodec.h"

#include <cmath>
#include <map>
#include <sstream>

#include "platform/crypto/Crypto.h"
#include "platform/crypto/RsaKey.h"

namespace demo {

namespace {

using platform::crypto::Bytes;

// Splits at the first '=', so a value may contain more of them. "a=1&b=&c" gives a "1" and b an
// empty value and drops c; a repeated name keeps its last value.
std::map<std::string, std::string> fieldsOf(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream parts(text);
    for (std::string pair; std::getline(parts, pair, '&');) {
        const auto eq = pair.find('=');
        if (eq != std::string::npos) fields[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    return fields;
}

std::optional<std::string> percentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%41" becomes "A", while a trailing "%4" makes the
        // whole text invalid. A "+" stays a plus.
        auto byte =
            i + 2 < text.size() ? platform::crypto::hexDecode(text.substr(i + 1, 2)) : std::nullopt;
        if (!byte) return std::nullopt;
        out += static_cast<char>((*byte)[0]);
        i += 2;
    }
    return out;
}

std::string pemBody(const std::string& pem) {
    std::istringstream lines(pem);
    std::string body;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("-----", 0) != 0) body += line;
    }
    return body;
}

// PKCS#1 v1.5 encryption block: 00 02, at least eight non-zero bytes, 00, the message.
std::optional<std::string> unpadType2(const Bytes& block) {
    if (block.size() < 11 || block[0] != 0 || block[1] != 2) return std::nullopt;
    std::size_t zero = 2;
    while (zero < block.size() && block[zero] != 0) ++zero;
    // The search starts at index 2, so index 10 is the first place for the separator that leaves
    // eight padding bytes (2 to 9).
    if (zero == block.size() || zero < 10) return std::nullopt;
    return std::string(block.begin() + static_cast<std::ptrdiff_t>(zero) + 1, block.end());
}

Bytes answerKey(const std::string& appSecret) {
    const auto digest = platform::crypto::md5(appSecret);
    return Bytes(digest.begin(), digest.end());
}

}  // namespace

AccountWireCodec::AccountWireCodec(std::string requestKeyPem, std::string iv, std::string appSecret)
    : requestKeyPem_(std::move(requestKeyPem)),
      iv_(std::move(iv)),
      appSecret_(std::move(appSecret)) {}

std::optional<platform::crypto::RsaKey> AccountWireCodec::privateKeyOf(const std::string& pem) {
    auto der = platform::crypto::base64Decode(pemBody(pem));
    return der ? platform::crypto::RsaKey::privateFromPkcs8(*der) : std::nullopt;
}

AccountWireCodec AccountWireCodec::of(const DemoContext& context) {
    return AccountWireCodec(context.data.readFile("account/keys", "requestKey.pem").value_or(""),
                            context.config.accountAesIV, context.config.accountClientSecret);
}

bool AccountWireCodec::fresh(const Opened& opened, double now, double tolerance) {
    const auto it = opened.fields.find("timeStamp");
    const auto stamp = it != opened.fields.end() && it->is_string() ? it->get<std::string>() : "";
    // Up to 15 digits and nothing else, so stod cannot throw and the value is exact in a double.
    // "1700000005000" at now 1700000000 is 5 seconds off and passes a tolerance of 5.
    if (stamp.empty() || stamp.size() > 15 ||
        stamp.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return std::fabs(std::stod(stamp) / 1000.0 - now) <= tolerance;
}

AccountWireCodec::Reading AccountWireCodec::read(const std::string& parameterText,
                                                 const std::string& kind, const std::string& appKey,
                                                 double now, double tolerance) const {
    auto opened = open(parameterText);
    // An empty app key is refused, so it cannot match a text whose appId is empty.
    if (!opened || opened->kind != kind || appKey.empty() || opened->appId != appKey)
        return {std::nullopt, {{"result", "-10001"}, {"msg", "签名校验失败"}}};
    if (!fresh(*opened, now, tolerance)) {
        const auto ms = std::to_string(static_cast<long long>(now * 1000));
        return {std::nullopt, {{"result", "-30001"}, {"msg", "时间戳校验失败"}, {"timeStamp", ms}}};
    }
    return {std::move(opened), nullptr};
}

std::optional<AccountWireCodec::Opened> AccountWireCodec::open(
    const std::string& parameterText) const {
    auto fields = fieldsOf(parameterText);
    auto appId = percentDecoded(fields["appId"]);
    if (fields["ver"] != "1" || !appId) return std::nullopt;
    // The signature covers appId in its decoded form but key and data as the hex text that was
    // sent. Missing fields count as empty strings, because operator[] inserts them.
    const std::string signedText =
        "1&" + *appId + "&" + fields["kind"] + "&" + fields["key"] + "&" + fields["data"];
    // The comparison is with upper-case hex, so a lower-case signature fails. It comes before the
    // costlier RSA step.
    if (fields["sign"] !=
        platform::crypto::hexUpper(platform::crypto::hmacSha1(appSecret_, signedText)))
        return std::nullopt;
    auto key = privateKeyOf(requestKeyPem_);
    auto sealedKey = platform::crypto::hexDecode(fields["key"]);
    auto block = key && sealedKey ? key->raw(*sealedKey) : std::nullopt;
    auto paramKey = block ? unpadType2(*block) : std::nullopt;
    auto data = platform::crypto::hexDecode(fields["data"]);
    // AES-128 in CBC mode needs a key and an IV of 16 bytes each.
    if (!paramKey || paramKey->size() != 16 || !data || iv_.size() != 16) return std::nullopt;
    auto plain = platform::crypto::aes128CbcDecrypt(platform::crypto::toBytes(*paramKey),
                                                    platform::crypto::toBytes(iv_), *data);
    if (!plain) return std::nullopt;
    // With exceptions off, bad JSON gives a discarded value, which is_object rejects along with
    // arrays and plain values.
    auto parsed = nlohmann::json::parse(platform::crypto::toString(*plain), nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return Opened{*appId, fields["kind"], std::move(parsed)};
}

// Returns an empty text when the encryption fails.
std::string AccountWireCodec::seal(const nlohmann::json& object) const {
    auto sealed =
        platform::crypto::aes128CbcEncrypt(answerKey(appSecret_), platform::crypto::toBytes(iv_),
                                           platform::crypto::toBytes(object.dump()));
    return sealed ? platform::crypto::hexUpper(*sealed) : "";
}

}  // namespace demo
