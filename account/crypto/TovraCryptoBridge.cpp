#include "account/crypto/TovraCryptoBridge.h"

#include <atomic>
#include <nlohmann/json.hpp>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraBytes.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "account/crypto/TovraPlainCipher.h"
#include "platform/foundation/SharedInstances.h"

namespace {

using Json = nlohmann::json;
using Bytes = TovraBytes::Bytes;

constexpr const char* kVersion = "1";

struct BridgeState {
    std::atomic<bool> initialised{false};
    std::atomic<std::int64_t> pagesOnTop{0};
};

BridgeState& state() {
    static BridgeState made;
    static const bool registered = [] {
        platform::SharedInstances::registerReset("TovraCryptoBridge", [] {
            made.initialised.store(false);
            made.pagesOnTop.store(0);
        });
        return true;
    }();
    (void)registered;
    return made;
}

// Sixteen hex characters from the system's random source; empty should it fail.
std::string oneTimeKey() {
    return platform::crypto::hexLower(platform::crypto::randomBytes(8));
}

Bytes answerKey(const std::string& appSecret) {
    auto digest = TovraPlainCipher::md5(platform::crypto::toBytes(appSecret));
    digest.resize(16);
    return digest;
}

// ver, appId, kind, key, data and sign, each value percent-encoded.
std::string parameterString(const std::string& kind, const std::string& appKey,
                            const std::string& appSecret, Json fields) {
    const auto paramKey = oneTimeKey();
    if (paramKey.size() != 16) return "";
    fields["timeStamp"] = TovraTimeStamp::getTimeStamp();
    fields["nonce"] = oneTimeKey();
    fields["sdkVersion"] = TovraGlobalDataManager::sharedAppKey()->sdkVersion();
    auto sealedKey =
        TovraEncryptorRSA::encryptString(paramKey, TovraCryptoBridge::requestKeyPublicKey());
    auto sealed = TovraPlainCipher::aesCbcEncrypt(platform::crypto::toBytes(fields.dump()),
                                                  platform::crypto::toBytes(paramKey));
    if (!sealedKey || sealedKey->empty() || !sealed) return "";
    const auto data = TovraBytes::hex(*sealed, false);
    const std::string signedText =
        std::string(kVersion) + "&" + appKey + "&" + kind + "&" + *sealedKey + "&" + data;
    const auto sign =
        TovraBytes::hex(TovraPlainCipher::hmacSha1(platform::crypto::toBytes(signedText),
                                                   platform::crypto::toBytes(appSecret)),
                        false);
    return "ver=" + std::string(kVersion) + "&appId=" + TovraUtil::URLEncode(appKey) +
           "&kind=" + kind + "&key=" + *sealedKey + "&data=" + data + "&sign=" + sign;
}

std::string openAnswer(const std::string& sealedHex) {
    if (sealedHex.empty()) return "";
    const auto secret = TovraGlobalDataManager::sharedAppKey()->appSecret();
    auto sealed = TovraBytes::dataForHexString(sealedHex);
    auto opened =
        sealed ? TovraPlainCipher::aesCbcDecrypt(*sealed, answerKey(secret)) : std::nullopt;
    auto text = opened ? TovraBytes::utf8Text(*opened) : std::nullopt;
    auto parsed = TovraUtil::getDictionary(text);
    if (!parsed || !parsed->is_object()) return "";
    return parsed->dump();
}

}  // namespace

void TovraCryptoBridge::markInitialised() {
    state().initialised.store(true);
}

bool TovraCryptoBridge::isInitialised() {
    return state().initialised.load();
}

void TovraCryptoBridge::notePageOnTop() {
    ++state().pagesOnTop;
}

std::int64_t TovraCryptoBridge::pagesOnTop() {
    return state().pagesOnTop.load();
}

std::string TovraCryptoBridge::gatewayParameterString(const std::string& appKey,
                                                      const std::string& appSecret,
                                                      const std::string& mode) {
    return parameterString("gw", appKey, appSecret, {{"mode", mode}});
}

std::string TovraCryptoBridge::networkAuthParameterString(const std::string& appKey,
                                                          const std::string& appSecret,
                                                          const std::string& accessCode,
                                                          const std::string& networkAuthParams) {
    if (accessCode.empty()) return "";
    return parameterString("na", appKey, appSecret,
                           {{"accessCode", accessCode}, {"networkAuthParams", networkAuthParams}});
}

std::string TovraCryptoBridge::resourceUpdateParameterString(
    const std::string& appKey, const std::string& appSecret, const std::string& resourceType,
    const std::string& version, const std::string& vendorIdentifier, const std::string& extra) {
    return parameterString("ru", appKey, appSecret,
                           {{"resourceType", resourceType},
                            {"version", version.empty() ? "v0" : version},
                            {"deviceId", vendorIdentifier},
                            {"extra", extra}});
}

std::string TovraCryptoBridge::decryptPreGetMobileAnswer(const std::string& data) {
    return openAnswer(data);
}

std::string TovraCryptoBridge::decryptNetworkAuthAnswer(const std::string& responseData) {
    return openAnswer(responseData);
}

std::string TovraCryptoBridge::requestKeyPublicKey() {
    return TovraSettings::publicKey("requestKey");
}

std::string TovraCryptoBridge::pagePackagePublicKey() {
    return TovraSettings::publicKey("pagePackage");
}
