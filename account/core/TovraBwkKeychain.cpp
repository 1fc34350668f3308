/*
 * Wraps a text in a keyed archive for the keychain and unwraps it on reading. Saving and loading
 * must agree on the class name and the root key, because load gives nothing for an archive of
 * another class.
 */
#include "account/core/TovraBwkKeychain.h"

#include "platform/foundation/Keychain.h"
#include "platform/foundation/KeyedArchive.h"

namespace {

constexpr const char* kClassName = "NSString";
constexpr const char* kRootKey = "root";

}  // namespace

void TovraBwkKeychain::save(const std::string& key, const std::string& value) {
    platform::KeyedArchive archive(kClassName);
    archive.encodeObject(value, kRootKey);
    auto& keychain = platform::Keychain::standard();
    // The old item goes first, so saving under a key already in use replaces its value instead of
    // meeting an existing item.
    keychain.removeItem(key, key);
    keychain.setItem(key, key, archive.text());
}

std::optional<std::string> TovraBwkKeychain::load(const std::string& key) {
    auto stored = platform::Keychain::standard().item(key, key);
    if (!stored) return std::nullopt;
    auto archive = platform::KeyedArchive::fromText(*stored);
    if (!archive || archive->className() != kClassName) return std::nullopt;
    auto value = archive->decodeObjectForKey(kRootKey);
    if (!value.is_string()) return std::nullopt;
    return value.get<std::string>();
}

void TovraBwkKeychain::deleteWithKey(const std::string& key) {
    platform::Keychain::standard().removeItem(key, key);
}
