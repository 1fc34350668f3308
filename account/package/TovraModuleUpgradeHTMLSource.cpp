/*
 * Carries one update attempt of the page package through a chain of asynchronous steps.
 * executeUpdate gates it by day and by a running flag, updateHtmlCssFile asks the service,
 * downFileFromServer fetches the zip, and processDownloadZipFile checks, unpacks and switches. The
 * steps share the version codes kept by TovraFileManager, the day tag in the user defaults and the
 * process-wide flag. The new code is saved last, so a file step that fails earlier leaves the
 * stored current code as it was. The two callbacks travel down the chain, and executeUpdate's pair
 * clears the flag.
 */
#include "account/package/TovraModuleUpgradeHTMLSource.h"

#include <atomic>
#include <filesystem>
#include <mutex>

#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "account/crypto/TovraMD5Manager.h"
#include "account/package/TovraFileManager.h"
#include "account/package/TovraMD5Check.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/foundation/ZipArchive.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;
using Self = TovraModuleUpgradeHTMLSource;

constexpr const char* kDownloadFailed = "下载资源包失败";

// The process-wide running flag and the lock its test-and-set takes; a new process (and a
// test's restart) begins with it clear.
struct RunningFlag {
    // Guards the test and the set as one step in executeUpdate. The flag is atomic as well,
    // because isUpdateRunning and the finishing callbacks use it without taking this lock.
    std::mutex lock;
    std::atomic<bool> running{false};
};

// The reset hook is registered once, on first use. Its lambda needs no capture because the flag
// has static storage and outlives each caller.
RunningFlag& flag() {
    static RunningFlag shared;
    static std::once_flag registered;
    std::call_once(registered, [] {
        platform::SharedInstances::registerReset("TovraModuleUpgradeHTMLSource",
                                                 [] { shared.running = false; });
    });
    return shared;
}

// The same code, -9999, goes out for "nothing newer", a refused version code, a failed download
// and a failed file step, so a caller cannot tell these apart by the code.
TovraError failed() {
    return TovraUtil::createErrorWithCode(Self::kNothingNewer);
}

// A missing or null field gives empty text, a string comes back without quotes, and another type
// as its JSON text: the number 12 gives "12", so a numeric version works like a textual one.
std::string textOf(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Puts the built-in logo in place of the package's own. The old file must go first, since
// copy_file without an overwrite option fails on an existing target.
bool replaceLogo(const std::string& directory) {
    const auto logo = directory + "/" + Self::kLogoPath;
    std::error_code error;
    if (TovraFileManager::fileExist(logo) && !fs::remove(logo, error)) return false;
    auto builtIn = TovraFileManager::getBaseBundleResourcePath(Self::kLogoPath);
    if (!builtIn || !TovraFileManager::fileExist(*builtIn)) return false;
    fs::create_directories(fs::path(logo).parent_path(), error);
    return fs::copy_file(*builtIn, logo, error) && !error;
}

}  // namespace

bool TovraModuleUpgradeHTMLSource::isUpdateRunning() {
    return flag().running;
}

// An absent, one-character or unreadable tag counts as "not yet done today". Only the day is
// compared: a tag from 23:50 allows an update at 00:10 the next morning, while one from 00:10
// blocks the rest of that day.
bool TovraModuleUpgradeHTMLSource::shouldUpdateHtmlResource() {
    auto tag = platform::UserDefaults::standard().stringForKey(kUpdateTagKey);
    if (!tag || tag->size() <= 1) return true;
    auto date = TovraUtil::dateFromString(*tag);
    if (!date) return true;
    return !TovraUtil::isEqualDateIgnoringTime(*date, platform::RunLoop::main().now());
}

// The tag must be text that dateFromString can read back, or shouldUpdateHtmlResource treats it as
// absent.
void TovraModuleUpgradeHTMLSource::setNoNeedUpdateFlag() {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(TovraUtil::stringFromDate(platform::RunLoop::main().now()), kUpdateTagKey);
    defaults.synchronize();
}

void TovraModuleUpgradeHTMLSource::executeUpdate() {
    if (!shouldUpdateHtmlResource()) return;
    auto& shared = flag();
    {
        // Without the lock two threads could both see false and both start an update. It is
        // released before the work is queued.
        std::lock_guard lock(shared.lock);
        if (shared.running) return;
        shared.running = true;
    }
    // A failed download clears the flag but writes no day tag, so a later call on the same day may
    // try again.
    platform::WorkQueue::global().async([] {
        updateHtmlCssFile([](const Json&) { flag().running = false; },
                          [](const TovraError&) { flag().running = false; });
    });
}

void TovraModuleUpgradeHTMLSource::updateHtmlCssFile(Success success, Failure failure) {
    platform::WorkQueue::global().async([success = std::move(success),
                                         failure = std::move(failure)] {
        TovraRequestManager::updateHtmlCssFilek(
            [success, failure](const Json& answer, const std::string&, const Json&,
                               const std::optional<TovraError>& error, const std::string&) {
                // With a request error the answer is not read at all; the 0 here only fills the
                // variable, and the error alone leads into the branch below.
                const auto result = error ? 0 : TovraUtil::resultCode(answer);
                if (error || result != 0) {
                    // "Nothing newer" is an ordinary end: it stamps the day and writes no record.
                    // Other failures are recorded and leave the tag alone.
                    if (!error && result == kNothingNewer) {
                        setNoNeedUpdateFlag();
                        return failure(failed());
                    }
                    addOptionException(kDownloadFailed, "updateHtmlCssFilek");
                    return failure(error
                                       ? TovraUtil::createErrorWithDic(error->userInfo, error->code)
                                       : TovraUtil::createErrorWithDic(answer, result));
                }
                const auto list = answer.find("detailData");
                if (list == answer.end() || !list->is_array() || list->empty()) return;
                // Only the first entry of the list is used, even when the service sends several.
                const auto& first = list->front();
                if (!first.is_object()) return;
                // The MD5 arrives encrypted and is opened with the page-package public key. It is
                // only handed on here; processDownloadZipFile compares it with the zip's own hash.
                const auto md5 =
                    TovraEncryptorRSA::decryptString(textOf(first, "md5"),
                                                     TovraCryptoBridge::pagePackagePublicKey())
                        .value_or("");
                downFileFromServer(textOf(first, "resourceUrl"), md5, textOf(first, "version"),
                                   textOf(first, "logoUrl"), success, failure);
            });
    });
}

// With "105" current, "105" is refused and "106" passes if it is a version token. Unpacking begins
// by deleting the folder of the new code, so accepting the current code would delete the pages in
// use.
bool TovraModuleUpgradeHTMLSource::isUsableVersionCode(const std::string& code) {
    return TovraFileManager::isVersionToken(code) &&
           code != TovraFileManager::getCurrentVersionStr().value_or("");
}

void TovraModuleUpgradeHTMLSource::downFileFromServer(const std::string& url,
                                                      const std::string& newMd5,
                                                      const std::string& newVersionCode,
                                                      const std::string& logoUrl, Success success,
                                                      Failure failure) {
    // The code names a file and a folder: it is checked before anything touches the disk.
    if (!isUsableVersionCode(newVersionCode)) {
        addOptionException(kDownloadFailed, "downFileFromServer");
        return failure(failed());
    }
    const auto packages = TovraFileManager::getPackagesPath();
    TovraFileManager::createDirectoryAtPath(packages);
    const auto zipPath = *TovraFileManager::packageZipPath(newVersionCode);
    // The callback captures by value because the parameters are references that may be gone when
    // the download ends.
    TovraRequestManager::downLoadFile(
        url, zipPath,
        [=](const Json& answer, const std::string&, const Json&,
            const std::optional<TovraError>& error, const std::string&) {
            if (error || !answer.is_object()) {
                KIB_LOG_WARN("page package download failed: " +
                             (error ? error->msg : std::string("no answer")));
                addOptionException(kDownloadFailed, "downFileFromServer");
                // A failed download may have left part of the zip behind.
                TovraFileManager::deletePackageEntry(zipPath);
                return failure(failed());
            }
            // Hashing and unpacking a package is file work: off the main loop.
            platform::WorkQueue::global().asyncThenMain(
                [=] {
                    return processDownloadZipFile(zipPath, packages, newMd5, newVersionCode,
                                                  logoUrl);
                },
                [=](bool switched) {
                    // The bool comes from the worker's processDownloadZipFile. On success the
                    // caller receives the download's answer, not that of the earlier version
                    // request.
                    if (switched) return success(answer);
                    failure(failed());
                });
        });
}

// Runs in a fixed order: hash, unpack, save the page MD5s, replace the logo, switch. Each failure
// after the version check removes what the steps so far have put on disk and returns false.
bool TovraModuleUpgradeHTMLSource::processDownloadZipFile(const std::string& zipPath,
                                                          const std::string& packagesPath,
                                                          const std::string& newMd5,
                                                          const std::string& newVersionCode,
                                                          const std::string&) {
    // Repeats the check of downFileFromServer, since the current version may have changed during
    // the download and this method can also be called directly.
    if (!isUsableVersionCode(newVersionCode)) return false;
    const auto remove = [](const std::string& path) { TovraFileManager::deletePackageEntry(path); };
    // Hashing comes before unpacking, so an archive with another hash never reaches the version
    // folder. The texts are compared exactly, letter case included.
    if (TovraMD5Manager::newGetFileMD5AtPath(zipPath) != newMd5) {
        addOptionException("zip文件md5校验失败", "md5check");
        remove(zipPath);
        return false;
    }
    const auto directory = packagesPath + "/" + newVersionCode;
    // Leftovers of an earlier attempt with the same code would otherwise mix with the new files.
    remove(directory);
    if (!releaseZipFilesWithUnzipFileAtPath(zipPath, directory)) {
        remove(zipPath);
        remove(directory);
        addOptionException("解压失败", "releaseZipFilesWithUnzipFileAtPath");
        return false;
    }
    // Must finish before the switch: the items it writes are what fileMd5Check later compares the
    // pages with.
    if (!TovraMD5Check::md5Save(directory)) {
        remove(zipPath);
        remove(directory);
        addOptionException("新的资源包的md5校验失败", "md5Save");
        return false;
    }
    remove(zipPath);
    // The logo may change after md5Save because "images" is outside the MD5 check. The zip is
    // already gone, so only the folder needs removing on failure.
    if (!replaceLogo(directory)) {
        remove(directory);
        return false;
    }
    // Only a package that is complete retires the current one: the old code is the folder the
    // next start removes.
    if (auto current = TovraFileManager::getCurrentVersionStr())
        TovraFileManager::saveOldVersionStr(*current);
    // Comes after the old code is saved. With 105 current and 106 new, this order records 105 as
    // old; the reverse would record 106, and the next start would remove the new folder.
    TovraFileManager::saveCurrentVersionStr(newVersionCode);
    setNoNeedUpdateFlag();
    return true;
}

bool TovraModuleUpgradeHTMLSource::releaseZipFilesWithUnzipFileAtPath(
    const std::string& zipPath, const std::string& destination) {
    return platform::ZipArchive::unzip(zipPath, destination) == platform::ZipArchive::Result::Ok;
}

void TovraModuleUpgradeHTMLSource::addOptionException(const std::string& errorInfo,
                                                      const std::string& optionName) {
    auto record = TovraRequestManager::optionExceptionRecord(errorInfo, optionName);
    record["bussinessType"] = "1";
    TovraFileManager::appendContentsToErrorFile(TovraUtil::dictionaryToJson(record));
}

// The folder goes first, while the stored code still names it. If the run stops in between, the
// next call finds the code and tries again.
void TovraModuleUpgradeHTMLSource::deleteOldVersion() {
    auto old = TovraFileManager::getOldVersionStr();
    if (!old || old->empty()) return;
    TovraFileManager::removeOldVersionDirectory();
    TovraFileManager::deleteOldVersionCode();
}

// Dropping the day tag as well makes shouldUpdateHtmlResource true again, so a replacement can be
// fetched on the same day.
void TovraModuleUpgradeHTMLSource::deleteCurrentVersion() {
    auto current = TovraFileManager::getCurrentVersionStr();
    if (!current || current->empty()) return;
    TovraFileManager::removeCurrentVersion();
    TovraFileManager::deleteCurrentVersionCode();
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObjectForKey(kUpdateTagKey);
    defaults.synchronize();
}
