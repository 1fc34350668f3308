// Hostile bytes as JSON text, as a date text and as the stores' files: nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/PropertyValueJson.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so the first input makes the sandbox and the later ones share it: the two store
    // files below are overwritten on each run instead of new folders piling up.
    static auto box = platform::Sandbox::makeTemporary();
    // The second folder is tried only if the first was made. The outcome is kept for the whole
    // process, so after a failure the store part is skipped for every input.
    static bool folders = platform::FileManager::createDirectory(box->preferences()).ok() &&
                          platform::FileManager::createDirectory(box->keychains()).ok();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (auto value = platform::Json::parse(bytes)) {
        (void)platform::Json::dump(*value);
        (void)platform::PropertyValueJson::fromJson(*value);
        (void)platform::Json::text(*value, "a");
    }
    // A text that a pattern reads is written out with the same pattern. The result is not compared
    // with the input, as only a crash counts here.
    for (const char* pattern :
         {"yyyy-MM-dd HH:mm:ss", "yyyyMMddHHmmss", "M月dd日", "yy/MM/dd hh"}) {
        auto moment = platform::DateFormatter(pattern).dateFromString(bytes);
        if (moment) (void)platform::DateFormatter(pattern).stringFromDate(*moment);
    }
    // Each file is written before its store is built, and the store is a new object each time, so
    // no object from an earlier input answers for these bytes.
    if (folders) {
        (void)platform::FileManager::writeFile(box->userDefaultsFile(), bytes);
        (void)platform::UserDefaults(box).dictionaryRepresentation();
        (void)platform::FileManager::writeFile(box->keychainFile(), bytes);
        (void)platform::Keychain(box).itemNames();
    }
    return 0;
}
