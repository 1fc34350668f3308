// Hostile bytes where the account module reads outside input: hex, XXTEA decryption, the
// service's JSON answers and "result", the stored trusted-domain record. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "account/core/TovraBwkKeychain.h"
#include "account/core/TovraCookiesOption.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "account/crypto/TovraEncryptorXXTEA.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initializer runs on the first input only, and the static keeps the sandbox for the life
    // of the process. The keychain directory has to exist before the first save further down.
    static auto box = [] {
        auto made = platform::Sandbox::makeTemporary();
        platform::Sandbox::setCurrent(made);
        (void)platform::FileManager::createDirectory(made->keychains());
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    using Domains = TovraSDKgetDomailListResponseModel;

    // Gives nothing when the text is not hex, so the decoded bytes are decrypted only if there are
    // any. The raw bytes are decrypted as well, which takes inputs that are not hex to the cipher
    // too.
    auto bytes = TovraEncryptorXXTEA::dataForHexString(text);
    (void)TovraEncryptorXXTEA::XXTEADEncryptStr(text, "fuzz-key-0123456");
    if (bytes) (void)TovraEncryptorXXTEA::XXTEADEncryptData(*bytes, "k");
    (void)TovraEncryptorXXTEA::decryptBytes(platform::crypto::toBytes(text), "k");
    (void)TovraEncryptorRSA::addPublicKey(text);
    (void)TovraEncryptorRSA::stripPrivateKeyHeader(platform::crypto::toBytes(text));
    (void)TovraEncryptorRSA::stripPublicKeyHeader(platform::crypto::toBytes(text));

    // Only text that reads as a dictionary gets past this point, so the cookie and model calls are
    // always handed a dictionary, though with members of any type.
    if (auto parsed = TovraUtil::getDictionary(text)) {
        (void)TovraUtil::resultCode(*parsed);
        (void)TovraUtil::dictionaryToJson(*parsed);
        (void)TovraUtil::getJsonString(*parsed);
        (void)TovraCookiesOption::makeUserCookies(*parsed, "k");
        (void)TovraCookiesOption::getUserCookies(*parsed);
        Domains record(*parsed);
        (void)record.getModelInfoToString();
    }
    (void)TovraUtil::hostOf(text);
    (void)TovraUtil::URLDecode(text);
    (void)TovraUtil::parseHtml(text);

    TovraBwkKeychain::save(Domains::kKeychainKey, text);
    if (auto stored = Domains::getModelFromKeyChain()) (void)stored->getModelInfoToString();
    (void)Domains::isTrustInfoTimeNeedToUpdate();
    (void)Domains::isTrustPageHost("https://" + text + "/x");
    (void)Domains::isTrustGetMobileHost(text);
    (void)Domains::isRequestUrlStr(text);
    return 0;
}
