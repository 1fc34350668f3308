/*
 * Turns stored version codes into paths under Documents, keeps the error log and wraps the file
 * operations used for both. A stored code becomes a path only by way of isVersionToken, and
 * package removal goes through deletePackageEntry. The lasting state is in the user defaults and
 * on disk, and the two are changed separately: removing a version's folder leaves its code stored,
 * and deleting the code leaves the folder.
 */
#include "account/package/TovraFileManager.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/crypto/TovraBytes.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> storedCode(const char* key) {
    return platform::UserDefaults::standard().stringForKey(key);
}

// No code is stored as the empty string, which versionPath later turns into no path because
// isVersionToken refuses it. To drop the key itself, use removeCode.
void storeCode(const char* key, const std::optional<std::string>& code) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(code.value_or(""), key);
    defaults.synchronize();
}

void removeCode(const char* key) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObjectForKey(key);
    defaults.synchronize();
}

std::optional<std::string> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // For an empty file this inserts nothing and sets the fail bit on text, yet str() still gives
    // the empty string. Only a file that does not open gives no value.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::string> TovraFileManager::getBaseBundleResourcePath(
    const std::string& relative) {
    // The package is a folder among the resources, which pathForResource does not list.
    const auto bundle = platform::Bundle::main().resourceRoot() / "HTMLResource.bundle";
    std::error_code error;
    if (!fs::is_directory(bundle, error)) return std::nullopt;
    // Only the folder is tested, not the entry in it. The argument must be relative: with an
    // absolute one, the path operator would drop the bundle and keep the argument alone.
    return (bundle / relative).string();
}

std::string TovraFileManager::getDocumentsPath() {
    return platform::Sandbox::current()->documents().string();
}

std::string TovraFileManager::getPackagesPath() {
    return getDocumentsPath() + "/" + kPackagesFolderName;
}

bool TovraFileManager::isVersionToken(const std::string& code) {
    // "." and ".." pass the character test below but would name the packages folder itself or its
    // parent, so they are refused by name.
    if (code.empty() || code.size() > kVersionTokenLimit || code == "." || code == "..")
        return false;
    // No slash gets through, so a code stays one path component: "1.2.3" is accepted, "a/b" is
    // not. The parameter is unsigned because isalnum is undefined for negative char values.
    return std::all_of(code.begin(), code.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
}

std::optional<std::string> TovraFileManager::packageDirectoryPath(const std::string& code) {
    if (!isVersionToken(code)) return std::nullopt;
    return getPackagesPath() + "/" + code;
}

std::optional<std::string> TovraFileManager::packageZipPath(const std::string& code) {
    if (!isVersionToken(code)) return std::nullopt;
    // Code "1.2" gives "1.2.zip" beside the folder "1.2".
    return getPackagesPath() + "/" + code + ".zip";
}

void TovraFileManager::deletePackageEntry(const std::string& path) {
    // Works on the text of the paths alone, so the entry need not exist. For a packages folder P,
    // "P/1.2" becomes "1.2" and is removed, while "P/1.2/../../x" becomes "../x" and is refused.
    const auto relative = fs::path(path).lexically_normal().lexically_relative(
        fs::path(getPackagesPath()).lexically_normal());
    // An empty result means the paths cannot be related, such as a relative path against an
    // absolute one; "." is the packages folder itself, which must stay.
    if (relative.empty() || relative == "." || *relative.begin() == "..") return;
    deleteFile(path);
}

// Lies directly under Documents, outside the packages folder, so deletePackageEntry refuses it;
// deleteFile can remove it.
std::string TovraFileManager::getHtmlTmpPath() {
    return getDocumentsPath() + "/tmp.zip";
}

bool TovraFileManager::isHtmlZIPFileExist() {
    return fileExist(getHtmlTmpPath());
}

std::optional<std::string> TovraFileManager::getCurrentVersionStr() {
    return storedCode(kCurrentVersionKey);
}

void TovraFileManager::saveCurrentVersionStr(const std::optional<std::string>& code) {
    storeCode(kCurrentVersionKey, code);
}

void TovraFileManager::deleteCurrentVersionCode() {
    removeCode(kCurrentVersionKey);
}

std::optional<std::string> TovraFileManager::getOldVersionStr() {
    return storedCode(kOldVersionKey);
}

void TovraFileManager::saveOldVersionStr(const std::optional<std::string>& code) {
    storeCode(kOldVersionKey, code);
}

void TovraFileManager::deleteOldVersionCode() {
    removeCode(kOldVersionKey);
}

std::optional<std::string> TovraFileManager::versionPath(const std::optional<std::string>& code) {
    if (!code) return std::nullopt;
    return packageDirectoryPath(*code);
}

std::optional<std::string> TovraFileManager::getCurrentVersionHtmlPath() {
    return versionPath(getCurrentVersionStr());
}

bool TovraFileManager::isCurrentVersionHtmlDirectoryExist() {
    auto path = getCurrentVersionHtmlPath();
    return path && fileExist(*path);
}

void TovraFileManager::removeCurrentVersion() {
    // Needs the stored code to find the folder, so it must run before deleteCurrentVersionCode.
    if (auto path = getCurrentVersionHtmlPath()) deletePackageEntry(*path);
}

std::optional<std::string> TovraFileManager::getOldVersionHtmlFilePath() {
    return versionPath(getOldVersionStr());
}

bool TovraFileManager::isOldVersionHtmlDirectoryExist() {
    auto path = getOldVersionHtmlFilePath();
    return path && fileExist(*path);
}

void TovraFileManager::removeOldVersionDirectory() {
    if (auto path = getOldVersionHtmlFilePath()) deletePackageEntry(*path);
}

std::string TovraFileManager::errorFilePath() {
    return getDocumentsPath() + "/" + kErrorFileName;
}

bool TovraFileManager::errorFileExist() {
    return fileExist(errorFilePath());
}

void TovraFileManager::appendContentsToErrorFile(const std::string& record) {
    const auto path = errorFilePath();
    std::error_code ignored;
    // Opening a stream for output does not create missing folders, so the parent is made first.
    fs::create_directories(fs::path(path).parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << record << kRecordEnd;
}

std::optional<std::vector<std::string>> TovraFileManager::recordsOf(const std::string& text) {
    // Used only as a validity test; the records are cut from the original text.
    auto utf8 = TovraBytes::utf8Text(TovraBytes::Bytes(text.begin(), text.end()));
    if (!utf8) return std::nullopt;
    // Characters, not bytes: the log is text.
    std::size_t characters = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the two bytes C3 A9
    // count as one character.
    for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
    // The separators count too: "abcdef####" has 10 characters and gives nothing, while
    // "abcdefg####" has 11 and gives one record.
    if (characters <= 10) return std::nullopt;
    std::vector<std::string> records;
    const std::string separator = kRecordEnd;
    std::size_t start = 0;
    // Text after the last separator is dropped: "a####b####c" gives "a" and "b". Two separators in
    // a row give an empty record, and a long enough text with none gives an empty list, not a
    // missing one.
    for (auto end = text.find(separator); end != std::string::npos;
         end = text.find(separator, start)) {
        records.push_back(text.substr(start, end - start));
        start = end + separator.size();
    }
    return records;
}

std::optional<std::vector<std::string>> TovraFileManager::readContentsFromErrorFile() {
    auto text = readWhole(errorFilePath());
    if (!text) return std::nullopt;
    return recordsOf(*text);
}

void TovraFileManager::deleteErrorFile() {
    deleteFile(errorFilePath());
}

bool TovraFileManager::fileExist(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

// Removes folders with their contents and has no limit on where the path lies; for package entries
// use deletePackageEntry.
void TovraFileManager::deleteFile(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void TovraFileManager::createDirectoryAtPath(const std::string& path) {
    std::error_code ignored;
    fs::create_directories(path, ignored);
}

// An empty folder gives an empty list, one that cannot be opened gives nothing. The order of the
// names is unspecified.
std::optional<std::vector<std::string>> TovraFileManager::contentsOfDirectory(
    const std::string& path) {
    std::error_code error;
    fs::directory_iterator it(path, error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    return names;
}

void TovraFileManager::moveFile(const std::string& file, const std::string& pathFrom,
                                const std::string& fileTo, const std::string& pathTo) {
    std::error_code ignored;
    // An existing target file is replaced. When the rename fails, for instance across file
    // systems, the source stays where it was.
    fs::rename(pathFrom + "/" + file, pathTo + "/" + fileTo, ignored);
}

void TovraFileManager::writeTofile(const std::string& file, const std::string& content) {
    // The content is written beside the target and then renamed over it, so a reader does not meet
    // a target that is still being filled.
    const auto temporary = file + ".tmp";
    {
        // The inner block closes the stream, which flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << content;
    }
    std::error_code ignored;
    fs::rename(temporary, file, ignored);
}
