// Outside text and bytes through every decoder and decryption: none may fault, and whatever a
// strict decoder accepts must encode back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/session/cipher/Base64codeFunc.h"
#include "app/session/cipher/BlowfishCryptor.h"
#include "app/session/cipher/CBlowFish.h"
#include "app/session/cipher/NSString_HEX.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Settings.h"

namespace crypto = platform::crypto;

namespace {

// Aborts instead of using assert, which vanishes when NDEBUG is defined; the fuzzer reports the
// abort as a crash.
void check(bool holds) {
    if (!holds) std::abort();
}

// Changes ASCII letters only, whatever the locale. Hex input may use either case but is encoded
// back in lower case, so "AB" has to be compared as "ab".
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

void strictDecoders(std::string_view text) {
    // This demands one spelling for each byte string: "QQ==" and "QR==" hold the same byte under a
    // lax decoder, so the second must be refused.
    if (const auto bytes = crypto::base64Decode(text)) check(crypto::base64Encode(*bytes) == text);
    if (const auto bytes = crypto::hexDecode(text)) check(crypto::hexLower(*bytes) == lower(text));
}

void decryptions(const crypto::Bytes& data, std::string_view text) {
    static const crypto::Bytes desKey = crypto::toBytes("fuzz-key");
    // Refused data is fine, but a decryption that succeeds must encrypt back to exactly the bytes
    // it came from.
    if (const auto plain = crypto::desEcbDecrypt(desKey, data)) {
        check(crypto::desEcbEncrypt(desKey, *plain) == data);
    }
    crypto::aes128CbcDecrypt(crypto::Bytes(16, 1), crypto::Bytes(16, 2), data);
    Base64codeFunc::DESDecrypt(data, text.substr(0, 40));

    static auto fish = CBlowFish::make(crypto::toBytes("fuzzdomain"));
    crypto::Bytes buffer = data;
    // The first byte picks a mode from 0 to 3, so 7 gives 3; empty data has no first byte and
    // takes 0.
    fish->decrypt(buffer, static_cast<int>(data.empty() ? 0 : data[0] % 4));
    static BlowfishCryptor cryptor;  // keeps its key, so the key schedule runs once
    cryptor.decryptString(text, "fuzzdomain", static_cast<int>(text.size() % 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Sets the key once, before the first decoder or cipher call of the process.
    static const bool keyed = [] {
        platform::Settings::shared().set("cipher.textKey", "Fz7Xc2Vb8Nm4");
        return true;
    }();
    (void)keyed;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const crypto::Bytes bytes(data, data + size);

    strictDecoders(text);
    Base64codeFunc::dataWithBase64EncodedString(text);
    Base64codeFunc::textFromBase64String(text);
    NSString_HEX::dataFromHexString(text);
    decryptions(bytes, text);
    return 0;
}
