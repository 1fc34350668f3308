#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "account/TovraError.h"

// The daily update of the login-page package: ask the account service for a newer package,
// download its zip, check the zip's MD5, unpack it, check every page against the package's
// signed MD5 list, put the built-in logo in, and switch the current version. Each failed step
// leaves a record in the module's error log and the current package as it was. At most one
// update runs per process, and none once a switch, or the service's "nothing newer", has
// happened today.
class TovraModuleUpgradeHTMLSource {
  public:
    using Json = nlohmann::json;
    using Success = std::function<void(const Json&)>;
    using Failure = std::function<void(const TovraError&)>;

    static constexpr const char* kUpdateTagKey = "TOVRASDKUPDATEHTMLRESOURCETAG";
    static constexpr const char* kLogoPath = "images/topIcon/topIcon-logo.png";
    static constexpr std::int64_t kNothingNewer = -9999;

    static void executeUpdate();
    static bool shouldUpdateHtmlResource();
    static void setNoNeedUpdateFlag();
    static void updateHtmlCssFile(Success success, Failure failure);
    static void downFileFromServer(const std::string& url, const std::string& newMd5,
                                   const std::string& newVersionCode, const std::string& logoUrl,
                                   Success success, Failure failure);
    // packagesPath: the folder the version folders live in (TovraFileManager::getPackagesPath).
    static bool processDownloadZipFile(const std::string& zipPath, const std::string& packagesPath,
                                       const std::string& newMd5, const std::string& newVersionCode,
                                       const std::string& logoUrl);
    // Refuses the whole zip when any entry is absolute, "..", escaping or a link.
    static bool releaseZipFilesWithUnzipFileAtPath(const std::string& zipPath,
                                                   const std::string& destination);
    static void addOptionException(const std::string& errorInfo, const std::string& optionName);
    static void deleteOldVersion();
    static void deleteCurrentVersion();

    // A version code the update may make a folder of: a version token (TovraFileManager), and
    // not the current version's (whose folder would be the old one at the next start).
    static bool isUsableVersionCode(const std::string& code);
    static bool isUpdateRunning();
};
