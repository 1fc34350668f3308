#pragma once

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

    static std::optional<std::string> getBaseBundleResourcePath(const std::string& relative);
    static std::string getDocumentsPath();
    static std::string getHtmlTmpPath();
    static bool isHtmlZIPFileExist();

    static std::optional<std::string> getCurrentVersionStr();
    static void saveCurrentVersionStr(const std::optional<std::string>& code);
    static void deleteCurrentVersionCode();
    static std::optional<std::string> getOldVersionStr();
    static void saveOldVersionStr(const std::optional<std::string>& code);
    static void deleteOldVersionCode();

    // Documents/V for the stored code V; nothing when no code, the empty code, or a code that is
    // not one plain path component is stored.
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
