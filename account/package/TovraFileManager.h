#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The account module's files: where the page packages live, their version codes in the user
// defaults, and the error log (records ending in "####"). Class operations only; errors of the
// file system are ignored, as nothing here can act on them.
class TovraFileManager {
  public:
    static constexpr const char* kCurrentVersionKey = "kTovrinv331VersionCode";
    static constexpr const char* kOldVersionKey = "kTovrinOld32VersionCode";
    static constexpr const char* kErrorFileName = "TovrinErrorFile.txt";
    static constexpr const char* kRecordEnd = "####";
    // The downloaded packages' own folder under Documents. Its name has a dot, so no numeric user
    // id, and no other store of the application, names it.
    static constexpr const char* kPackagesFolderName = "TovraHTMLPackages.d";
    static constexpr std::size_t kVersionTokenLimit = 64;

    static std::optional<std::string> getBaseBundleResourcePath(const std::string& relative);
    static std::string getDocumentsPath();
    // Documents/"TovraHTMLPackages.d": every version folder and its zip, and nothing else.
    static std::string getPackagesPath();
    // A version code that may name a folder: 1 to 64 letters, digits, ".", "-" and "_", not "."
    // or "..". Checked before any file work on a code from the service or the user defaults.
    static bool isVersionToken(const std::string& code);
    // The packages folder's entry for a version token: its folder, or its zip while it downloads.
    static std::optional<std::string> packageDirectoryPath(const std::string& code);
    static std::optional<std::string> packageZipPath(const std::string& code);
    // Removes a file or folder only when it lies inside the packages folder: package work never
    // removes anything else, whatever path a code or a caller made.
    static void deletePackageEntry(const std::string& path);
    static std::string getHtmlTmpPath();
    static bool isHtmlZIPFileExist();

    static std::optional<std::string> getCurrentVersionStr();
    static void saveCurrentVersionStr(const std::optional<std::string>& code);
    static void deleteCurrentVersionCode();
    static std::optional<std::string> getOldVersionStr();
    static void saveOldVersionStr(const std::optional<std::string>& code);
    static void deleteOldVersionCode();

    // The packages folder's V for the stored code V; nothing when no code, the empty code, or a
    // code that is not a version token is stored. A package an older release left at Documents/V
    // is neither read nor removed: that name may be a user's own folder.
    static std::optional<std::string> getCurrentVersionHtmlPath();
    static bool isCurrentVersionHtmlDirectoryExist();
    static void removeCurrentVersion();
    static std::optional<std::string> getOldVersionHtmlFilePath();
    static bool isOldVersionHtmlDirectoryExist();
    static void removeOldVersionDirectory();

    static std::string errorFilePath();
    static bool errorFileExist();
    static void appendContentsToErrorFile(const std::string& record);
    // The records in file order; nothing for a missing, non-UTF-8 or too short (10 characters or
    // fewer) log.
    static std::optional<std::vector<std::string>> readContentsFromErrorFile();
    static void deleteErrorFile();
    // The records of a log's text, by the reader's rules.
    static std::optional<std::vector<std::string>> recordsOf(const std::string& text);

    static bool fileExist(const std::string& path);
    static void deleteFile(const std::string& path);
    static void createDirectoryAtPath(const std::string& path);
    static std::optional<std::vector<std::string>> contentsOfDirectory(const std::string& path);
    static void moveFile(const std::string& file, const std::string& pathFrom,
                         const std::string& fileTo, const std::string& pathTo);
    static void writeTofile(const std::string& file, const std::string& content);

  private:
    static std::optional<std::string> versionPath(const std::optional<std::string>& code);
};
