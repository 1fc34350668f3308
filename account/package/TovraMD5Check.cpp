/*
 * Ties a page package's files to MD5 values held in the keychain. md5Save tests each covered file
 * against the package's own list, whose entries are decrypted with a public key, and then stores
 * the values. newHtmlFileMd5Check and fileMd5Check compare files with those stored values, so they
 * need an earlier md5Save, and md5Delete drops them. Saving, checking and deleting a whole package
 * share walk, which keeps them on the same set of files.
 */
#include "account/package/TovraMD5Check.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/core/TovraBwkKeychain.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "account/crypto/TovraMD5Manager.h"
#include "account/package/TovraFileManager.h"

namespace fs = std::filesystem;

namespace {

// The list is skipped because it is what the other files are measured against. A name skipped here
// gets no keychain item from md5Save.
bool skipped(const std::string& name) {
    return name == "images" || name == TovraMD5Check::kListName ||
           name.find(".DS_Store") != std::string::npos;
}

bool isFolder(const std::string& name) {
    return name == "js" || name == "stylesheets";
}

bool matchesItem(const std::string& path, const std::string& name) {
    auto item = TovraBwkKeychain::load(TovraMD5Check::itemKey(name));
    // A file without a stored item counts as a mismatch.
    return item && *item == TovraMD5Manager::newGetFileMD5AtPath(path);
}

// Each file the package's checks cover, as (relative key, path, bare name), in listing order.
template <typename Visit>
bool walk(const std::string& directory, Visit visit) {
    // Enters only the folders isFolder names, one level deep; other entries go to visit as files.
    // The result is true only if the folder could be listed and no visit refused.
    auto entries = TovraFileManager::contentsOfDirectory(directory);
    if (!entries) return false;
    bool all = true;
    for (const auto& entry : *entries) {
        if (skipped(entry)) continue;
        const auto path = directory + "/" + entry;
        if (!isFolder(entry)) {
            if (!visit(entry, path, entry)) return false;
            continue;
        }
        for (const auto& file :
             TovraFileManager::contentsOfDirectory(path).value_or(std::vector<std::string>{})) {
            if (file.find(".DS_Store") != std::string::npos) continue;
            // For "js/app.js" the visitor gets the key "js/app.js", the full path and the name
            // "app.js": the list is looked up by key, the keychain by name.
            if (!visit(entry + "/" + file, path + "/" + file, file)) {
                all = false;
                // Leaves only this folder's loop. Later entries are still visited, so the refusal
                // has to be remembered in all.
                break;
            }
        }
    }
    return all;
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string TovraMD5Check::itemKey(const std::string& fileName) {
    return kItemPrefix + fileName;
}

bool TovraMD5Check::containsStringMethod(const std::string& needle, const std::string& text) {
    // Searching for an empty string succeeds at position 0, so an empty needle is ruled out first.
    return !needle.empty() && text.find(needle) != std::string::npos;
}

std::optional<nlohmann::json> TovraMD5Check::readMd5List(const std::string& text) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so fails
    // the next test.
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return std::nullopt;
    return parsed;
}

std::optional<std::string> TovraMD5Check::expectedMd5(const nlohmann::json& list,
                                                      const std::string& key) {
    auto it = list.find(key);
    if (it == list.end() || !it->is_string()) return std::nullopt;
    auto md5 = TovraEncryptorRSA::decryptString(it->get<std::string>(),
                                                TovraCryptoBridge::pagePackagePublicKey());
    // An MD5 written in hexadecimal has 32 characters; another length cannot be one.
    if (!md5 || md5->size() != 32) return std::nullopt;
    return md5;
}

bool TovraMD5Check::newHtmlFileMd5Check(const std::string& directory) {
    // Besides the given directory, the folder of the stored current version must exist.
    if (directory.empty() || !TovraFileManager::isCurrentVersionHtmlDirectoryExist()) return false;
    return walk(directory, [](const std::string&, const std::string& path,
                              const std::string& name) { return matchesItem(path, name); });
}

bool TovraMD5Check::md5Save(const std::string& directory) {
    auto text = readText(directory + "/" + kListName);
    if (!text || text->empty()) return false;
    auto list = readMd5List(*text);
    if (!list) return false;
    // Every file is checked before any item is written: the items are shared by name with the
    // current package, so a package that fails half-way must not leave its values behind.
    std::vector<std::pair<std::string, std::string>> matched;
    const bool all =
        walk(directory, [&list, &matched](const std::string& key, const std::string& path,
                                          const std::string& name) {
            const auto actual = TovraMD5Manager::newGetFileMD5AtPath(path);
            auto expected = expectedMd5(*list, key);
            // A file with no usable entry in the list fails the whole package, just as a differing
            // value does.
            if (!expected || *expected != actual) return false;
            matched.emplace_back(name, actual);
            return true;
        });
    if (!all) return false;
    for (const auto& [name, md5] : matched) TovraBwkKeychain::save(itemKey(name), md5);
    return true;
}

// Finds the items by listing the files, so it must run while the package is still on disk. The
// visitor never refuses, so one file does not end the walk early.
void TovraMD5Check::md5Delete(const std::string& directory) {
    walk(directory, [](const std::string&, const std::string&, const std::string& name) {
        TovraBwkKeychain::deleteWithKey(itemKey(name));
        return true;
    });
}

bool TovraMD5Check::isInsideBuiltInPackage(const std::string& path) {
    auto bundle = TovraFileManager::getBaseBundleResourcePath("");
    if (!bundle) return false;
    std::error_code error;
    const auto root = fs::canonical(*bundle, error);
    if (error) return false;
    // Both paths have their links resolved before they are compared. The weak form is used here
    // because the file may not exist, whereas the root must.
    const auto file = fs::weakly_canonical(path, error);
    if (error) return false;
    auto relative = file.lexically_relative(root);
    return !relative.empty() && *relative.begin() != "..";
}

bool TovraMD5Check::fileMd5Check(const std::string& pathOrAddress) {
    std::string path = pathOrAddress;
    if (path.rfind("file://", 0) == 0) path = path.substr(7);
    // Comes before the keychain test, so a built-in file is accepted without being hashed.
    if (isInsideBuiltInPackage(path)) return true;
    // Without a slash, npos + 1 wraps to 0 and the whole string is the name.
    const auto name = path.substr(path.find_last_of('/') + 1);
    if (matchesItem(path, name)) return true;
    // One mismatch discards the whole current version. The folder goes first, because its path is
    // worked out from the code that the next line deletes.
    TovraFileManager::removeCurrentVersion();
    TovraFileManager::deleteCurrentVersionCode();
    return false;
}
