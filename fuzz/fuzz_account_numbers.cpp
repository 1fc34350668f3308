// Hostile bytes where the account module does arithmetic on the service's numbers and reads
// what the service signed: the time stamp of an error and the stored offset, the refresh
// interval and the access code's lifetime, and the page package's signed MD5 list with the
// package key of the demo's settings. Nothing may crash or overflow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "account/core/TovraSDKPreGetMobileResponseModel.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraTimeStamp.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "account/package/TovraMD5Check.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto box = [] {
        auto made = platform::Sandbox::makeTemporary();
        platform::Sandbox::setCurrent(made);
        (void)platform::FileManager::createDirectory(made->keychains());
        (void)platform::Settings::shared().loadFile(
            platform::ProgramTree::path("/settings/demo.json"));
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const nlohmann::json asText = {{"result", text}};

    // Numbers: as the service's text, and as JSON when the bytes read as a value.
    const auto number = TovraUtil::resultCode(asText);
    TovraTimeStamp::setTimeStamp(number);
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(number, TovraTimeStamp::kOffsetKey);
    (void)TovraTimeStamp::nowMilliseconds();
    (void)TovraTimeStamp::getTimeStamp();
    defaults.removeObjectForKey(TovraTimeStamp::kOffsetKey);
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_discarded()) {
        TovraSDKgetDomailListResponseModel record(nlohmann::json{{"callingFrequency", parsed}});
        (void)record.callingFrequency();
        (void)TovraSDKPreGetMobileResponseModel(parsed).getAccessCodeData();
    }

    // The signed list: whole, and each value as a signature block of its own.
    const auto key = TovraCryptoBridge::pagePackagePublicKey();
    if (auto list = TovraMD5Check::readMd5List(text)) {
        for (const auto& [name, value] : list->items())
            (void)TovraMD5Check::expectedMd5(*list, name);
    }
    (void)TovraEncryptorRSA::decryptString(text, key);
    (void)TovraEncryptorRSA::decryptData(platform::crypto::toBytes(text), key);
    return 0;
}
