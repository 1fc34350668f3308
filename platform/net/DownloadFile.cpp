/*
 * Collects a download in a hidden temporary file beside its target and renames it into place on
 * commit, so the target's name does not show a half-written file. The order is open, then writes,
 * then commit, which finishes the writing itself if that has not been done; discard drops the
 * temporary file at any point before that.
 */
#include "platform/net/DownloadFile.h"

#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform::net {

bool DownloadFile::open(const std::string& target) {
    discard();
    auto slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) return false;
    // The same folder keeps both names on one file system, which rename needs.
    std::string pattern = folder + "/." + name + ".part-XXXXXX";
    // mkstemp writes the chosen name over the X characters, so it needs a writable,
    // null-terminated buffer.
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    int fd = mkstemp(path.data());
    if (fd < 0) return false;
    file_ = fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(path.data());
        return false;
    }
    target_ = target;
    temporary_ = path.data();
    return true;
}

bool DownloadFile::write(std::string_view bytes) {
    return file_ && std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
}

bool DownloadFile::truncate() {
    // Flushing first keeps buffered bytes from landing in the file after it is cut.
    if (!file_ || std::fflush(file_) != 0) return false;
    if (ftruncate(fileno(file_), 0) != 0) return false;
    // Without going back to the start, the next write would leave a gap of zeros before it.
    return std::fseek(file_, 0, SEEK_SET) == 0;
}

bool DownloadFile::finishWriting() {
    if (!file_) return false;
    bool ok = std::fflush(file_) == 0 && fsync(fileno(file_)) == 0;
    // fclose stands first in the test so that the file is closed even when flushing failed.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    if (!ok) discard();
    return ok;
}

bool DownloadFile::commit() {
    if (file_ && !finishWriting()) return false;
    if (temporary_.empty()) return false;
    if (std::rename(temporary_.c_str(), target_.c_str()) == 0) {
        temporary_.clear();
        return true;
    }
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return false;
}

void DownloadFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace platform::net
