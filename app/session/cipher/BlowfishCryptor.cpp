/*
 * Encrypts texts to hexadecimal and back with a cipher object kept between calls. Both directions
 * first pass their key to setKey, which rebuilds the cipher only when the key differs from the
 * last one, then work on whole 8-byte blocks. A key that gives no cipher makes them return
 * nullopt.
 */
#include "app/session/cipher/BlowfishCryptor.h"

#include <algorithm>

#include "app/session/cipher/CipherText.h"
#include "app/session/cipher/NSString_HEX.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SharedInstances.h"

std::shared_ptr<BlowfishCryptor> BlowfishCryptor::sharedCryptor() {
    static std::shared_ptr<BlowfishCryptor> instance;
    if (!instance) {
        instance = std::make_shared<BlowfishCryptor>();
        platform::SharedInstances::registerReset("BlowfishCryptor", [] { instance.reset(); });
    }
    return instance;
}

void BlowfishCryptor::setKey(const std::string& key) {
    // key_ holds the key as given, before the extension below, so this comparison works for odd
    // lengths too.
    if (key == key_) return;
    key_ = key;
    cipher_.reset();
    if (key.empty()) {
        KIB_LOG_WARN("秘钥不能为空");
        return;
    }
    std::string extended = key;
    // "abc" is used as "abc0", while "abcd" stays as it is.
    if (extended.size() % 2 != 0) extended.push_back('0');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(extended.data());
    cipher_ = CBlowFish::make({bytes, extended.size()});
}

std::optional<std::string> BlowfishCryptor::encryptString(std::string_view text,
                                                          const std::string& key, int mode) {
    // Runs before the empty-text check, so even a refused call switches the kept key.
    setKey(key);
    if (text.empty()) {
        KIB_LOG_WARN("不能加密空字符");
        return std::nullopt;
    }
    if (!cipher_) return std::nullopt;
    platform::crypto::Bytes data = platform::crypto::toBytes(text);
    // Rounds up to a multiple of 8: 5 bytes become 8, 8 stay 8 and 9 become 16. The padding length
    // is not recorded; decryptString cuts at the first zero byte instead.
    data.resize((data.size() + 7) / 8 * 8, 0);
    if (!cipher_->encrypt(data, mode)) return std::nullopt;
    return NSString_HEX::hexStringFromData(data);
}

std::optional<std::string> BlowfishCryptor::decryptString(std::string_view text,
                                                          const std::string& key, int mode) {
    setKey(key);
    if (text.empty()) {
        KIB_LOG_WARN("不能解密空字符");
        return std::nullopt;
    }
    if (!cipher_) return std::nullopt;
    platform::crypto::Bytes data = NSString_HEX::dataFromHexString(text);
    // Drops an incomplete last block, which could not be deciphered.
    data.resize(data.size() / 8 * 8);
    if (!cipher_->decrypt(data, mode)) return std::nullopt;
    const std::string plain(cipher_text::upToFirstZero(platform::crypto::toString(data)));
    if (!cipher_text::isAscii(plain)) return std::nullopt;
    return plain;
}
