/*
 * Supplies two device identifiers that stay the same between calls because they are kept in the
 * keychain. Each getter tries the stored value, then makes and saves a new one, and last returns a
 * value from the settings. That last value is not saved, so a later call can still make a proper
 * one.
 */
#include "account/core/TovraKeyChainStoreManager.h"

#include <algorithm>

#include "account/core/TovraBwkKeychain.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UUID.h"
#include "platform/ui/Device.h"

namespace {

std::string withoutDashes(std::string text) {
    std::erase(text, '-');
    return text;
}

}  // namespace

std::string TovraKeyChainStoreManager::getUniqueCode() {
    // Any non-empty stored text is accepted as it is, whereas the fake UUID must also have the
    // right length.
    if (auto stored = loadUUID(); stored && !stored->empty()) return *stored;
    if (auto vendor = platform::Device::currentDevice().identifierForVendor();
        vendor && !vendor->empty()) {
        auto code = uuidFormater(*vendor);
        saveUUID(code);
        return code;
    }
    return fallbackUniqueCode();
}

void TovraKeyChainStoreManager::saveUUID(const std::string& code) {
    TovraBwkKeychain::save(kUniqueCodeKey, code);
}

std::optional<std::string> TovraKeyChainStoreManager::loadUUID() {
    return TovraBwkKeychain::load(kUniqueCodeKey);
}

void TovraKeyChainStoreManager::deleteUUID() {
    TovraBwkKeychain::deleteWithKey(kUniqueCodeKey);
}

// A standard 36-character UUID loses four dashes and gains five letters, which makes 37
// characters. Letter case is kept.
std::string TovraKeyChainStoreManager::uuidFormater(const std::string& uuid) {
    return withoutDashes(uuid) + "TOVRA";
}

std::string TovraKeyChainStoreManager::getFakeUUID() {
    // A stored text of another length is passed over, and the save below then replaces it.
    if (auto stored = loadFakeUUID(); stored && stored->size() == 32) return *stored;
    auto made = randomUUIDString();
    if (made.size() == 32) {
        saveFakeUUID(made);
        return made;
    }
    return fallbackFakeUUID();
}

void TovraKeyChainStoreManager::saveFakeUUID(const std::string& uuid) {
    TovraBwkKeychain::save(kFakeUUIDKey, uuid);
}

std::optional<std::string> TovraKeyChainStoreManager::loadFakeUUID() {
    return TovraBwkKeychain::load(kFakeUUIDKey);
}

void TovraKeyChainStoreManager::deleteFakeUUID() {
    TovraBwkKeychain::deleteWithKey(kFakeUUIDKey);
}

std::string TovraKeyChainStoreManager::randomUUIDString() {
    // A standard UUID leaves 32 characters without its dashes, the length getFakeUUID insists on.
    auto text = withoutDashes(platform::UUID::UUIDString());
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string TovraKeyChainStoreManager::fallbackUniqueCode() {
    return platform::Settings::shared().string("account.fallbackDeviceCode");
}

std::string TovraKeyChainStoreManager::fallbackFakeUUID() {
    // A shorter setting is returned whole, without an exception. With at most 30 characters the
    // result can never pass for a real fake UUID of 32.
    return fallbackUniqueCode().substr(0, 30);
}
