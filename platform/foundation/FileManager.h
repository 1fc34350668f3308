#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace platform {

// The outcome of a file operation that gives no value: ok, or the system's error.
struct FileStatus {
    std::error_code error;
    bool ok() const { return !error; }
    explicit operator bool() const { return ok(); }
};

// A value read from the file system, or the error that stopped it.
template <typename T>
struct FileResult {
    std::optional<T> value;
    std::error_code error;
    bool ok() const { return value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

// File system access for the app and the stores. No operation throws: every failure comes back
// as the system's error code. Bytes travel as std::string.
class FileManager {
  public:
    using Path = std::filesystem::path;

    // Creates the folder and any missing parents; an existing folder is fine, an existing file of
    // that name is an error.
    static FileStatus createDirectory(const Path& path);
    static bool exists(const Path& path);
    static bool isDirectory(const Path& path);
    static FileResult<std::uint64_t> fileSize(const Path& path);

    // Names of the folder's entries, sorted.
    static FileResult<std::vector<std::string>> contentsOfDirectory(const Path& path);
    // Paths of everything below the folder relative to it ("a", "a/b.txt", ...), folders
    // included, sorted. Symbolic links to folders are listed but not entered.
    static FileResult<std::vector<std::string>> subpathsOfDirectory(const Path& path);

    // Removes a file or a whole folder tree; a missing item is an error.
    static FileStatus removeItem(const Path& path);
    // Both fail when the destination exists already.
    static FileStatus moveItem(const Path& from, const Path& to);
    static FileStatus copyItem(const Path& from, const Path& to);

    // Creates or truncates the file.
    static FileStatus writeFile(const Path& path, std::string_view bytes);
    // Writes a new file next to the target with the given mode from its creation, flushes it to
    // disk and renames it over the target, so readers see the old or the new content, never a
    // part.
    static FileStatus replaceFileAtomically(const Path& path, std::string_view bytes,
                                            unsigned mode = 0644);
    // Appends, creating the file when missing.
    static FileStatus appendToFile(const Path& path, std::string_view bytes);

    static FileResult<std::string> readFile(const Path& path);
    // Up to `length` bytes from `offset`; empty at or past the end.
    static FileResult<std::string> readChunk(const Path& path, std::uint64_t offset,
                                             std::size_t length);
    // Hands the file over in pieces of at most chunkSize bytes, in order, until the end or until
    // the callback answers false.
    static FileStatus forEachChunk(const Path& path, std::size_t chunkSize,
                                   const std::function<bool(std::string_view)>& chunk);
};

}  // namespace platform
