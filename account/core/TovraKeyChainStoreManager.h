#pragma once

#include <optional>
#include <string>

// The two device identifiers the module sends to the account service: the device code (the
// vendor identifier, hex only, and "TOVRA") and the fake UUID (32 lower-case hex digits), each
// made once and then read back from the keychain. When neither can be made a fallback from the
// settings stands in, and is never stored.
class TovraKeyChainStoreManager {
  public:
    static constexpr const char* kUniqueCodeKey = "TovraKeyChainKey";
    static constexpr const char* kFakeUUIDKey = "TovraSDKFakeUUID";

    static std::string getUniqueCode();
    static void saveUUID(const std::string& code);
    static std::optional<std::string> loadUUID();
    static void deleteUUID();
    static std::string uuidFormater(const std::string& uuid);

    static std::string getFakeUUID();
    static void saveFakeUUID(const std::string& uuid);
    static std::optional<std::string> loadFakeUUID();
    static void deleteFakeUUID();
    static std::string randomUUIDString();

    // The "account.fallbackDeviceCode" setting (38 characters) and its first 30 digits.
    static std::string fallbackUniqueCode();
    static std::string fallbackFakeUUID();
};
