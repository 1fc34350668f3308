/*
 * Finds resource files below a root folder and answers info and text lookups from values set in
 * memory first, then from JSON files in that root. Each JSON file is read at its first lookup and
 * kept in tables_ until the root changes or the shared bundle is reset. One mutex guards the root
 * and all the maps. It is not recursive, so code that holds it calls tableLocked() and must not
 * call the public methods that lock.
 */
#include "platform/foundation/Bundle.h"

#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/SafePath.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

std::string tableName(std::string_view table) {
    return table.empty() ? std::string("Localizable") : std::string(table);
}

Bundle::Path programResources() {
    // Without a program tree the path is relative, so it depends on the working directory.
    return ProgramTree::root().empty() ? Bundle::Path("resources")
                                       : Bundle::Path(ProgramTree::path("/resources"));
}

}  // namespace

Bundle& Bundle::main() {
    // Made once and never destroyed, so the reset callback's pointer and references from main()
    // stay valid until the process ends. A reset therefore empties this object in place instead of
    // making a new one.
    static Bundle* instance = [] {
        auto* bundle = new Bundle(programResources());
        SharedInstances::registerReset("Bundle", [bundle] {
            std::lock_guard lock(bundle->mutex_);
            bundle->root_ = programResources();
            bundle->info_.clear();
            bundle->tables_.clear();
            bundle->overrides_.clear();
        });
        return bundle;
    }();
    return *instance;
}

Bundle::Bundle(Path resourceRoot) : root_(std::move(resourceRoot)) {}

void Bundle::setResourceRoot(Path root) {
    std::lock_guard lock(mutex_);
    root_ = std::move(root);
    // The cached tables came from the old root. Info values and strings set by hand belong to no
    // root and stay.
    tables_.clear();
}

Bundle::Path Bundle::resourceRoot() const {
    std::lock_guard lock(mutex_);
    return root_;
}

std::optional<Bundle::Path> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                    std::string_view directory) const {
    std::string file(name);
    if (!type.empty()) file += "." + std::string(type);
    // The check sees the finished name, so a bad type is caught as well as a bad name.
    if (!SafePath::isSafeComponent(file)) return std::nullopt;
    // Takes a copy of the root under the lock; the file system is then asked without holding it.
    Path folder = resourceRoot();
    if (!directory.empty()) {
        auto sub = SafePath::join(folder, directory);
        if (!sub) return std::nullopt;
        folder = *sub;
    }
    Path path = folder / file;
    // One look at the file answers both: it is there, and it is no folder.
    std::error_code error;
    // With the error code, a missing or unreachable file gives a status that does not count as
    // existing, where the other overload could throw.
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return std::nullopt;
    return path;
}

std::optional<std::string> Bundle::contentsOfResource(std::string_view name, std::string_view type,
                                                      std::string_view directory) const {
    auto path = pathForResource(name, type, directory);
    if (!path) return std::nullopt;
    // The file may vanish after the lookup, so the read has its own failure path.
    auto bytes = FileManager::readFile(*path);
    if (!bytes) return std::nullopt;
    return std::move(*bytes.value);
}

std::optional<std::string> Bundle::objectForInfoDictionaryKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // A value set by hand wins even when it is empty, since only the key's presence counts.
    if (auto it = info_.find(key); it != info_.end()) return it->second;
    // The bundle's own info file, "Info.json" in the resource root.
    const Table& carried = tableLocked("Info");
    if (auto it = carried.find(key); it != carried.end()) return it->second;
    return std::nullopt;
}

void Bundle::setInfoValue(std::string_view key, std::string value) {
    std::lock_guard lock(mutex_);
    info_.insert_or_assign(std::string(key), std::move(value));
}

std::string Bundle::version() const {
    // A missing key and an empty value look the same here; objectForInfoDictionaryKey() tells them
    // apart.
    return objectForInfoDictionaryKey(kVersionKey).value_or("");
}
std::string Bundle::build() const {
    return objectForInfoDictionaryKey(kBuildKey).value_or("");
}
std::string Bundle::identifier() const {
    return objectForInfoDictionaryKey(kIdentifierKey).value_or("");
}
std::string Bundle::displayName() const {
    return objectForInfoDictionaryKey(kDisplayNameKey).value_or("");
}

// The caller must hold mutex_ and keep it while using the result. Adding other tables does not
// move a map entry, but setResourceRoot() and a reset destroy it.
const Bundle::Table& Bundle::tableLocked(std::string_view table) const {
    const std::string name = tableName(table);
    auto it = tables_.find(name);
    if (it != tables_.end()) return it->second;
    Table loaded;
    if (SafePath::isSafeComponent(name + ".json")) {
        if (auto bytes = FileManager::readFile(root_ / (name + ".json"))) {
            auto document = Json::parse(*bytes);
            if (document && document->is_object()) {
                for (auto entry = document->begin(); entry != document->end(); ++entry) {
                    // Entries that are not texts are skipped one by one: {"a": "x", "b": 5} yields
                    // only "a".
                    if (entry->is_string()) loaded.emplace(entry.key(), entry->get<std::string>());
                }
            }
        }
    }
    // A missing or unreadable file is stored as an empty table, so later lookups do not try the
    // disk again. A file added afterwards is seen only once the cache has been cleared.
    return tables_.emplace(name, std::move(loaded)).first->second;
}

std::string Bundle::localizedStringForKey(std::string_view key, std::string_view value,
                                          std::string_view table) const {
    std::lock_guard lock(mutex_);
    // A table set by hand hides single keys, not the whole file: a key missing from it is still
    // looked up in the file.
    if (auto o = overrides_.find(tableName(table)); o != overrides_.end()) {
        if (auto hit = o->second.find(key); hit != o->second.end()) return hit->second;
    }
    const Table& loaded = tableLocked(table);
    if (auto hit = loaded.find(key); hit != loaded.end()) return hit->second;
    // For the key "OK" without a text, the value "Fine" gives "Fine" and an empty value gives
    // "OK".
    return std::string(value.empty() ? key : value);
}

void Bundle::setLocalizedString(std::string_view key, std::string value, std::string_view table) {
    std::lock_guard lock(mutex_);
    // Kept apart from tables_, so it wins whether the file was read before or after this call.
    overrides_[tableName(table)].insert_or_assign(std::string(key), std::move(value));
}

}  // namespace platform
