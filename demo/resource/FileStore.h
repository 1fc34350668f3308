#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "demo/core/DemoData.h"

namespace demo {

struct StoredFile {
    std::string id;
    std::string name;  // as cleaned for the upload answer
    std::string resourceType;
    std::string creator;
    std::string domain;
    std::string bytes;
    std::uint32_t crc = 0;
};

// The resource proxy's files: uploads, kept in a folder (when one is given) or in memory, each
// under an id the store made, so no name from a request ever becomes a path; and the demo
// files of the data folder, whose ids are their file names.
class FileStore {
  public:
    FileStore(std::string folder, const DemoData& data) : folder_(std::move(folder)), data_(data) {}

    // Gives the file its id and CRC-32; nothing when it cannot be written.
    std::optional<StoredFile> put(StoredFile file);
    std::optional<StoredFile> get(const std::string& id) const;

  private:
    bool write(const StoredFile& file) const;
    std::optional<StoredFile> readUpload(const std::string& id) const;

    std::string folder_;
    const DemoData& data_;
    mutable std::mutex mutex_;
    std::map<std::string, StoredFile> memory_;
};

// 32 lower-case hexadecimal digits: the form of the ids the store makes.
bool isUploadId(const std::string& id);

}  // namespace demo
