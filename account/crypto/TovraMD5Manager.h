#pragma once

#include <optional>
#include <string>

// MD5 of texts (upper-case hex) and of files (lower-case hex, read 8192 bytes at a time).
class TovraMD5Manager {
  public:
    // The text up to a first zero byte; the empty text for nothing.
    static std::string md5String(const std::optional<std::string>& text);
    // "{MD5}" and md5String.
    static std::string md5Encode(const std::optional<std::string>& text);
    // "ERROR GETTING FILE MD5" when the file cannot be opened.
    static std::string newGetFileMD5AtPath(const std::string& path);
    // Nothing when the file cannot be opened or a read fails.
    static std::optional<std::string> getFileMD5WithPath(const std::string& path);
};
