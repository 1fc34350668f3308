/*
 * Stores uploads under random ids and reads them back, either from a map or from a folder holding
 * two files per upload, the bytes and a JSON description. An empty folder name selects the map,
 * which the mutex guards. The form of an id alone decides whether get looks among the uploads or
 * in the demo data.
 */
#include "demo/resource/FileStore.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/crypto/Crypto.h"

namespace demo {

namespace {

// Writes beside the target and renames afterwards, so a reader of the final path does not meet a
// half-written file.
bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
    auto partial = path;
    partial += ".partial";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

std::string textOf(const nlohmann::json& meta, const char* key) {
    auto it = meta.find(key);
    return it != meta.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::uint32_t crcOf(const std::string& bytes) {
    return static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

}  // namespace

// The length matches the 16 random bytes put turns into hex. An id that passes holds no slash or
// dot, which readUpload relies on when it builds paths.
bool isUploadId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Replaces whatever id and crc the caller set; the returned copy carries the real ones.
std::optional<StoredFile> FileStore::put(StoredFile file) {
    file.id = platform::crypto::hexLower(platform::crypto::randomBytes(16));
    file.crc = crcOf(file.bytes);
    if (folder_.empty()) {
        std::lock_guard lock(mutex_);
        memory_[file.id] = file;
        return file;
    }
    if (!write(file)) return std::nullopt;
    return file;
}

bool FileStore::write(const StoredFile& file) const {
    std::error_code error;
    std::filesystem::path dir(folder_);
    std::filesystem::create_directories(dir, error);
    if (error) return false;
    nlohmann::json meta = {{"name", file.name},
                           {"resourceType", file.resourceType},
                           {"creator", file.creator},
                           {"domain", file.domain},
                           {"crc", file.crc}};
    // The bytes first: a file without its description is never found.
    return writeFile(dir / file.id, file.bytes) &&
           writeFile(dir / (file.id + ".json"), compactJson(meta));
}

std::optional<StoredFile> FileStore::readUpload(const std::string& id) const {
    if (folder_.empty()) {
        std::lock_guard lock(mutex_);
        auto it = memory_.find(id);
        if (it == memory_.end()) return std::nullopt;
        return it->second;
    }
    auto metaText = readWholeFile(folder_ + "/" + id + ".json");
    auto bytes = readWholeFile(folder_ + "/" + id);
    if (!metaText || !bytes) return std::nullopt;
    // The false turns off exceptions: broken JSON gives a discarded value, which is no object and
    // so counts as not found.
    auto meta = nlohmann::json::parse(*metaText, nullptr, false);
    if (!meta.is_object()) return std::nullopt;
    StoredFile file{id,
                    textOf(meta, "name"),
                    textOf(meta, "resourceType"),
                    textOf(meta, "creator"),
                    textOf(meta, "domain"),
                    std::move(*bytes)};
    // A description without a usable crc leaves it at 0; the bytes are not summed again.
    auto crc = meta.find("crc");
    if (crc != meta.end() && crc->is_number_unsigned()) file.crc = crc->get<std::uint32_t>();
    return file;
}

std::optional<StoredFile> FileStore::get(const std::string& id) const {
    if (isUploadId(id)) return readUpload(id);
    auto bytes = data_.readFile("files", id);
    if (!bytes) return std::nullopt;
    // The id doubles as the name, so the content type can be taken from its suffix.
    StoredFile file{id, id, "", "", "", std::move(*bytes)};
    file.crc = crcOf(file.bytes);
    return file;
}

}  // namespace demo
