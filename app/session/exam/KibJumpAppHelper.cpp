/*
 * Passes the session's cookie text to the exam app through a custom address, with a configured web
 * address as the fallback, and holds helpers for AES-128-CBC. jumpToExam reads the cookie string,
 * examHandOffAddress ciphers it and builds the address, and an empty result sends control to the
 * fallback. The AES functions are a chain of their own, in which aesEncryptText and aesEncryptData
 * lead down to aesCryptData; the hand-off does not call them directly.
 */
#include "app/session/exam/KibJumpAppHelper.h"

#include "app/session/cipher/Base64codeFunc.h"
#include "app/session/cookies/CookieManager.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"

namespace {

constexpr std::size_t kAesKeyBytes = 16;

}  // namespace

std::shared_ptr<KibJumpAppHelper> KibJumpAppHelper::shareInstance() {
    static std::shared_ptr<KibJumpAppHelper> instance;
    // The reset hook is registered once, on the first call. After a reset the next call makes a
    // new instance, so a pointer kept from before is no longer the shared one.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("KibJumpAppHelper", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<KibJumpAppHelper>();
    return instance;
}

void KibJumpAppHelper::jumpToZevuzeRedo() {
    jumpToExam();
}

std::optional<std::string> KibJumpAppHelper::examHandOffAddress(std::string_view cookieText) {
    auto cipher = Base64codeFunc::base64StringFromText(cookieText);
    if (!cipher || cipher->empty()) return std::nullopt;
    std::string address = kExamFormat;
    // The exam app reads the text unescaped.
    address.replace(address.find("%@"), 2, *cipher);
    return address;
}

void KibJumpAppHelper::jumpToExam() {
    auto& application = platform::Application::sharedApplication();
    if (application.canOpenURL(kExamScheme)) {
        if (auto address = examHandOffAddress(CookieManager::getCookieString())) {
            application.openURL(*address);
            return;
        }
    }
    application.openURL(platform::Settings::shared().string("mobileSite.examAddress"));
}

std::optional<platform::crypto::Bytes> aesCryptData(const platform::crypto::Bytes& data,
                                                    const platform::crypto::Bytes& key,
                                                    AesOperation operation) {
    if (key.size() < kAesKeyBytes) return std::nullopt;
    // A longer key is cut, not refused: the last 4 bytes of a 20-byte key have no effect.
    const platform::crypto::Bytes key16(key.begin(), key.begin() + kAesKeyBytes);
    const auto iv = platform::crypto::toBytes(platform::Settings::shared().string("cipher.aesIV"));
    if (iv.size() != kAesKeyBytes) return std::nullopt;
    return operation == AesOperation::Encrypt ? platform::crypto::aes128CbcEncrypt(key16, iv, data)
                                              : platform::crypto::aes128CbcDecrypt(key16, iv, data);
}

std::optional<platform::crypto::Bytes> aesEncryptData(const platform::crypto::Bytes& data,
                                                      const platform::crypto::Bytes& key) {
    return aesCryptData(data, key, AesOperation::Encrypt);
}

std::optional<std::string> aesEncryptText(std::string_view text, std::string_view key) {
    // The 16-byte minimum counts bytes, not characters: six characters of 3 UTF-8 bytes make 18
    // and pass.
    auto bytes = aesEncryptData(platform::crypto::toBytes(text), platform::crypto::toBytes(key));
    if (!bytes) return std::nullopt;
    return platform::crypto::base64Encode(*bytes);
}
