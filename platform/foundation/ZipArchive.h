#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Zip archives through minizip: extraction into a folder, and writing (for the demo and tests).
class ZipArchive {
  public:
    enum class Result { Ok, CannotOpen, UnsafeEntry, Damaged, WriteFailed };

    struct Entry {
        std::string name;  // a name ending in "/" is a folder
        std::string data;
        unsigned unixMode = 0;  // 0: a plain file; S_IFLNK | 0777 makes a link to `data`
    };

    // Every entry into `destination` (made when missing), overwriting files there, without a
    // password. All names are checked before anything is written: an absolute, "..", empty or
    // backslashed name, or a link, refuses the whole archive. A damaged entry (bad CRC, short
    // data) ends it with Damaged; what was written until then stays for the caller to remove.
    static Result unzip(const std::string& zipPath, const std::string& destination);
    // A relative name of plain components, no ".." and no backslash or NUL.
    static bool isSafeEntryName(std::string_view name);
    static bool write(const std::string& zipPath, const std::vector<Entry>& entries);
};

}  // namespace platform
