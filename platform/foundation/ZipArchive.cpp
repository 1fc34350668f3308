/*
 * Extracts and writes zip archives through minizip. Extraction walks the archive twice on one
 * handle: the first walk only checks names and links, the second creates folders and files. Both
 * walks share one loop, which stops at the first result that is not Ok and returns it. Writing
 * adds the entries one by one and stops at the first failure, but still closes the archive.
 */
#include "platform/foundation/ZipArchive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr unsigned kUnixHost = 3;

// Owns the handle, so each return from unzip closes it; file is null when the archive could not be
// opened.
struct OpenZip {
    explicit OpenZip(const std::string& path) : file(unzOpen64(path.c_str())) {}
    ~OpenZip() {
        if (file) unzClose(file);
    }
    unzFile file;
};

struct EntryInfo {
    std::string name;
    bool link = false;
};

std::optional<EntryInfo> currentEntry(unzFile file) {
    unz_file_info64 info{};
    char name[4096];
    if (unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    // A name of 4096 bytes or more does not fit the buffer and becomes an empty one, which
    // isSafeEntryName refuses.
    EntryInfo entry{std::string(name, info.size_filename < sizeof name ? info.size_filename : 0)};
    // Archives made on Unix keep the file mode in the upper 16 bits of the external attributes.
    // The upper byte of the version tells the host, 0x0300 >> 8 = 3, and the mode counts only for
    // that host.
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
    entry.link = (info.version >> 8) == kUnixHost && (mode & S_IFMT) == S_IFLNK;
    return entry;
}

// Calls `visit` on each entry in order; false when the archive cannot be walked or a visit says
// stop (its result is then `stopped`).
template <typename Visit>
ZipArchive::Result eachEntry(unzFile file, Visit visit) {
    // Goes back to the first entry, which lets unzip walk the same handle a second time.
    int step = unzGoToFirstFile(file);
    if (step == UNZ_END_OF_LIST_OF_FILE) return ZipArchive::Result::Ok;
    while (step == UNZ_OK) {
        auto entry = currentEntry(file);
        if (!entry) return ZipArchive::Result::Damaged;
        if (auto result = visit(*entry); result != ZipArchive::Result::Ok) return result;
        step = unzGoToNextFile(file);
    }
    return step == UNZ_END_OF_LIST_OF_FILE ? ZipArchive::Result::Ok : ZipArchive::Result::Damaged;
}

// Streams the current entry to disk in 64 KiB pieces. An error in making the folders is not
// checked here, because opening the file then fails and gives WriteFailed.
ZipArchive::Result extractCurrent(unzFile file, const fs::path& target) {
    std::error_code error;
    fs::create_directories(target.parent_path(), error);
    if (unzOpenCurrentFile(file) != UNZ_OK) return ZipArchive::Result::Damaged;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) {
        unzCloseCurrentFile(file);
        return ZipArchive::Result::WriteFailed;
    }
    std::vector<char> buffer(1 << 16);
    int got = 0;
    while ((got = unzReadCurrentFile(file, buffer.data(), static_cast<unsigned>(buffer.size()))) >
           0)
        out.write(buffer.data(), got);
    const bool closed = unzCloseCurrentFile(file) == UNZ_OK;  // the CRC check
    out.close();
    // Damage is reported ahead of a write failure. A failed write leaves the stream in a failed
    // state through the later ones, so one look after close covers them all.
    if (got < 0 || !closed) return ZipArchive::Result::Damaged;
    return out ? ZipArchive::Result::Ok : ZipArchive::Result::WriteFailed;
}

}  // namespace

bool ZipArchive::isSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    // Refuses a drive prefix such as "C:x".
    if (name.size() >= 2 && name[1] == ':') return false;
    std::size_t from = 0;
    while (from < name.size()) {
        const auto end = name.find('/', from);
        const auto part =
            name.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        // "a//b" has an empty part and is refused, while "a/b/" passes: after "b" the search
        // starts at the end of the name, so the loop is over.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        from = end + 1;
    }
    return true;
}

ZipArchive::Result ZipArchive::unzip(const std::string& zipPath, const std::string& destination) {
    OpenZip zip(zipPath);
    if (!zip.file) return Result::CannotOpen;
    // A refused entry ends the call here, before the destination folder is made.
    auto checked = eachEntry(zip.file, [](const EntryInfo& entry) {
        return !entry.link && isSafeEntryName(entry.name) ? Result::Ok : Result::UnsafeEntry;
    });
    if (checked != Result::Ok) return checked;
    std::error_code error;
    fs::create_directories(destination, error);
    // Resolves links in the destination's existing part, so that targets are compared with the
    // real folder.
    const auto root = fs::weakly_canonical(destination, error);
    if (error) return Result::WriteFailed;
    return eachEntry(zip.file, [&root, &zip](const EntryInfo& entry) {
        const auto target = (root / entry.name).lexically_normal();
        auto inside = target.lexically_relative(root);
        // A path that leaves the root has ".." as its first component when taken relative to it.
        if (inside.empty() || *inside.begin() == "..") return Result::UnsafeEntry;
        // back() needs a name that is not empty, which the first walk has made sure of.
        if (entry.name.back() == '/') {
            std::error_code made;
            fs::create_directories(target, made);
            return made ? Result::WriteFailed : Result::Ok;
        }
        return extractCurrent(zip.file, target);
    });
}

bool ZipArchive::write(const std::string& zipPath, const std::vector<Entry>& entries) {
    zipFile file = zipOpen64(zipPath.c_str(), APPEND_STATUS_CREATE);
    if (!file) return false;
    bool ok = true;
    for (const auto& entry : entries) {
        zip_fileinfo info{};
        // Puts the mode where currentEntry looks for it; a mode of 0 leaves the attributes at
        // zero.
        if (entry.unixMode != 0) info.external_fa = static_cast<uLong>(entry.unixMode) << 16;
        const int level =
            entry.name.empty() || entry.name.back() == '/' ? 0 : Z_DEFAULT_COMPRESSION;
        // The steps are chained, so a failed one skips the rest of the entry. Negative window bits
        // ask for deflate data without a zlib header, as zip entries hold it, and kUnixHost << 8
        // marks the host so that the mode is read as a Unix one.
        ok = zipOpenNewFileInZip4_64(file, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                     nullptr, Z_DEFLATED, level, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                     Z_DEFAULT_STRATEGY, nullptr, 0, kUnixHost << 8, 0,
                                     0) == ZIP_OK &&
             zipWriteInFileInZip(file, entry.data.data(),
                                 static_cast<unsigned>(entry.data.size())) == ZIP_OK &&
             zipCloseFileInZip(file) == ZIP_OK;
        if (!ok) break;
    }
    // zipClose comes first in the condition, so it runs and releases the handle even when an entry
    // has failed.
    return zipClose(file, nullptr) == ZIP_OK && ok;
}

}  // namespace platform
