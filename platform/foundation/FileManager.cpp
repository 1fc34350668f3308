/*
 * Wraps POSIX calls and std::filesystem so that failures come back as error codes in FileStatus or
 * FileResult. Writing goes through writeAll on a Descriptor, and the three reading operations
 * share readAt, which works with explicit offsets. Removing, moving and copying first check their
 * items with notFoundUnlessExists. No state is kept between calls except the random generator that
 * names temporary files.
 */
#include "platform/foundation/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Call this straight after the failing call, since a later one may overwrite errno.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// An open file descriptor closed on scope exit.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same number twice, and by then it may belong to another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now so that a close failure (a late write error) is seen.
    std::error_code close() {
        int fd = fd_;
        // Cleared first so that the destructor does not close again, even when this close fails.
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code() : lastError();
    }

  private:
    int fd_;
};

// A write may take only part of the bytes, so the remainder is offered again until none is left,
// and a call interrupted by a signal is repeated. After an error, what was already written stays
// in the file.
std::error_code writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

FileStatus writeWithFlags(const fs::path& path, std::string_view bytes, int flags, unsigned mode) {
    Descriptor fd(::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, mode));
    if (!fd.valid()) return {lastError()};
    if (auto ec = writeAll(fd.get(), bytes)) return {ec};
    return {fd.close()};
}

// Reads up to `length` bytes at `offset` from an open file.
std::error_code readAt(int fd, std::uint64_t offset, std::size_t length, std::string& out) {
    out.resize(length);
    std::size_t got = 0;
    while (got < length) {
        ssize_t n = ::pread(fd, out.data() + got, length - got, static_cast<off_t>(offset + got));
        if (n < 0) {
            if (errno == EINTR) continue;
            return lastError();
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Trimmed to what was read, so callers can take a size below the requested length as the end
    // of the file.
    out.resize(got);
    return {};
}

// The name stays in the target's folder because a rename is atomic only within one file system.
std::string temporarySibling(const fs::path& path) {
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string name = path.string() + ".tmp-";
    const char* digits = "0123456789abcdef";
    for (int i = 0; i < 12; ++i) name += digits[generator() & 15];
    return name;
}

// An empty code means the item is there, so moveItem and copyItem refuse a destination for which
// this reports no error. Links are not followed: a link whose target is gone still counts as
// existing, unlike in exists().
std::error_code notFoundUnlessExists(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        return ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory);
    }
    return {};
}

}  // namespace

FileStatus FileManager::createDirectory(const Path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) return {ec};
    // Checked separately so that success means a folder, or a link to one, stands at the path.
    if (!fs::is_directory(path, ec)) {
        return {ec ? ec : std::make_error_code(std::errc::not_a_directory)};
    }
    return {};
}

bool FileManager::exists(const Path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool FileManager::isDirectory(const Path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

FileResult<std::uint64_t> FileManager::fileSize(const Path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return {std::nullopt, ec};
    return {size, {}};
}

FileResult<std::vector<std::string>> FileManager::contentsOfDirectory(const Path& path) {
    std::error_code ec;
    std::vector<std::string> names;
    // increment(ec) reports an error where ++ would throw. An error partway discards the names
    // gathered so far.
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) return {std::nullopt, ec};
    // The system lists entries in no fixed order; sorting by bytes makes the result repeatable,
    // with "B" before "a".
    std::sort(names.begin(), names.end());
    return {std::move(names), {}};
}

FileResult<std::vector<std::string>> FileManager::subpathsOfDirectory(const Path& path) {
    std::error_code ec;
    std::vector<std::string> paths;
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        paths.push_back(it->path().lexically_relative(path).generic_string());
    }
    if (ec) return {std::nullopt, ec};
    std::sort(paths.begin(), paths.end());
    return {std::move(paths), {}};
}

FileStatus FileManager::removeItem(const Path& path) {
    // remove_all treats a missing item as success, so its absence has to be detected here.
    if (auto ec = notFoundUnlessExists(path)) return {ec};
    std::error_code ec;
    fs::remove_all(path, ec);
    return {ec};
}

FileStatus FileManager::moveItem(const Path& from, const Path& to) {
    if (auto ec = notFoundUnlessExists(from)) return {ec};
    // rename would silently replace an existing file, so the destination is checked beforehand.
    if (!notFoundUnlessExists(to)) return {std::make_error_code(std::errc::file_exists)};
    std::error_code ec;
    fs::rename(from, to, ec);
    return {ec};
}

FileStatus FileManager::copyItem(const Path& from, const Path& to) {
    if (auto ec = notFoundUnlessExists(from)) return {ec};
    if (!notFoundUnlessExists(to)) return {std::make_error_code(std::errc::file_exists)};
    std::error_code ec;
    // Links are copied as links instead of being followed. A failure partway leaves the items
    // already copied in place.
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    return {ec};
}

FileStatus FileManager::writeFile(const Path& path, std::string_view bytes) {
    // The old content is gone as soon as the file opens; use replaceFileAtomically when it must
    // survive a failed write.
    return writeWithFlags(path, bytes, O_CREAT | O_TRUNC, 0644);
}

FileStatus FileManager::replaceFileAtomically(const Path& path, std::string_view bytes,
                                              unsigned mode) {
    const std::string temp = temporarySibling(path);
    // O_EXCL makes a clash of temporary names fail instead of writing into a file that already
    // exists.
    Descriptor fd(::open(temp.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode));
    if (!fd.valid()) return {lastError()};
    std::error_code ec = writeAll(fd.get(), bytes);
    // The bytes must be on disk before the rename, or a power loss could leave the target's name
    // on incomplete content.
    if (!ec && ::fsync(fd.get()) != 0) ec = lastError();
    // The file is closed even after an earlier error, and that earlier error is the one reported.
    if (auto closeError = fd.close(); !ec) ec = closeError;
    if (!ec && ::rename(temp.c_str(), path.c_str()) != 0) ec = lastError();
    if (ec) ::unlink(temp.c_str());
    return {ec};
}

FileStatus FileManager::appendToFile(const Path& path, std::string_view bytes) {
    return writeWithFlags(path, bytes, O_CREAT | O_APPEND, 0644);
}

FileResult<std::string> FileManager::readFile(const Path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return {std::nullopt, lastError()};
    // Pieces the size the file says it has (and a little more, in case it grows), so that a
    // small file costs a small buffer; a piece that comes back short ended at the file's end.
    struct stat info {};
    // The size is only an estimate: if it is unknown or 0, the loop below still reads to the end.
    const std::size_t expected = ::fstat(fd.get(), &info) == 0 && info.st_size > 0
                                     ? static_cast<std::size_t>(info.st_size)
                                     : 0;
    constexpr std::size_t kPiece = 64 * 1024;
    constexpr std::size_t kSmallestPiece = 4 * 1024;
    std::string all;
    all.reserve(expected);
    std::string piece;
    while (true) {
        const std::size_t left = expected > all.size() ? expected - all.size() : 0;
        // Asking for one byte more than is left makes the last piece come back short, which saves
        // an extra read. A 10000-byte file asks for 10001, gets 10000 and stops; a 200000-byte
        // file takes three pieces of 65536, then asks for 4096 and gets 3392.
        const std::size_t want = std::clamp(left + 1, kSmallestPiece, kPiece);
        if (auto ec = readAt(fd.get(), all.size(), want, piece)) return {std::nullopt, ec};
        all += piece;
        if (piece.size() < want) break;
    }
    return {std::move(all), {}};
}

FileResult<std::string> FileManager::readChunk(const Path& path, std::uint64_t offset,
                                               std::size_t length) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return {std::nullopt, lastError()};
    std::string out;
    if (auto ec = readAt(fd.get(), offset, length, out)) return {std::nullopt, ec};
    return {std::move(out), {}};
}

FileStatus FileManager::forEachChunk(const Path& path, std::size_t chunkSize,
                                     const std::function<bool(std::string_view)>& chunk) {
    // A size of 0 would yield an empty piece at once and pass for the end of the file.
    if (chunkSize == 0) return {std::make_error_code(std::errc::invalid_argument)};
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) return {lastError()};
    std::string piece;
    for (std::uint64_t offset = 0;; offset += piece.size()) {
        if (auto ec = readAt(fd.get(), offset, chunkSize, piece)) return {ec};
        // The view points into a buffer that the next round overwrites, so the callback must copy
        // what it keeps. An empty file never reaches the callback, and stopping early counts as
        // success.
        if (piece.empty() || !chunk(piece)) return {};
    }
}

}  // namespace platform
