#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// MD5 checks of the page packages: the built-in one is trusted; a downloaded one is checked
// file by file against keychain items (one per file name) that md5Save: wrote from the
// package's signed MD5 list. "images" and the list itself are never checked.
class TovraMD5Check {
  public:
    static constexpr const char* kListName = "md5values.txt";
    static constexpr const char* kMismatchNotification = "TovraSDKHTMLFileMD5DonotMatch";
    // The pages' items live under a prefix of their own, so that a package file named like one
    // of the module's own items (the login token, the domain record) cannot overwrite it.
    static constexpr const char* kItemPrefix = "TovraPageMD5/";

    // The keychain key of a page file's MD5 item.
    static std::string itemKey(const std::string& fileName);

    static bool baseHtmlFileMd5Check() { return true; }
    static bool newHtmlFileMd5Check(const std::string& directory);
    static bool md5Save(const std::string& directory);
    static void md5Delete(const std::string& directory);
    // A canonical path inside the built-in package passes; any other file (a "file://" address
    // included) passes when its MD5 equals its name's item, else the current version and its
    // code are removed.
    static bool fileMd5Check(const std::string& pathOrAddress);
    static bool containsStringMethod(const std::string& needle, const std::string& text);
    // The MD5 list's object; nothing for text that is not one JSON object.
    static std::optional<nlohmann::json> readMd5List(const std::string& text);
    // The MD5 a list entry names (opened with the page-package key); nothing when it does not
    // open to 32 hex digits.
    static std::optional<std::string> expectedMd5(const nlohmann::json& list,
                                                  const std::string& key);
    static bool isInsideBuiltInPackage(const std::string& path);
};
