#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace platform::net {

// A file that appears at its target path whole or not at all: bytes go to a temporary file in
// the target's folder, commit() renames it over the target, and anything else (including
// destroying it uncommitted) removes it.
class DownloadFile {
  public:
    DownloadFile() = default;
    ~DownloadFile() { discard(); }
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    // False when the temporary file cannot be made (missing folder, no permission).
    bool open(const std::string& target);
    bool isOpen() const { return file_ != nullptr; }
    bool write(std::string_view bytes);
    // Empties the temporary file again (a redirect's body, a restarted transfer).
    bool truncate();
    // Flushes and closes the temporary file; commit() then only renames it.
    bool finishWriting();
    bool commit();
    void discard();

  private:
    std::string target_;
    std::string temporary_;
    std::FILE* file_ = nullptr;
};

}  // namespace platform::net
