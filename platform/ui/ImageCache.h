#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/ImageDiskQueue.h"
#include "platform/ui/ImageMemoryCache.h"

namespace platform {

// The image loader's two caches by key: decoded pictures in memory, up to a cost in bytes of
// pixels (`ImageMemoryCache`), and their bytes on disk under the sandbox's Library/Caches, one
// file per key named by the key's MD5 digest (so no address or key text ever becomes a path).
// The disk's writes and removals are made on a thread of their own (`ImageDiskQueue`); the
// cache's reads see them at once. Main thread only.
class ImageCache {
  public:
    // The shared cache; SharedInstances::resetAll() drops it (the files stay, as on a device).
    static ImageCache& sharedImageCache();

    // The folder of the disk cache in the current sandbox.
    static std::filesystem::path diskCachePath();
    static std::filesystem::path defaultCachePathForKey(const std::string& key);

    // A disk cache file's bytes, written whole or not at all. Any thread (it touches nothing but
    // the file).
    static void writeDiskData(const std::filesystem::path& file, const std::string& bytes);

    // Into memory, and onto disk as `data` (when given) or as a PNG of the picture.
    void storeImage(std::shared_ptr<const Image> image, const std::string& key, bool toDisk,
                    const std::optional<std::string>& data = std::nullopt);
    // A hit counts as a use: the picture is the last to be evicted.
    std::shared_ptr<const Image> imageFromMemoryCacheForKey(const std::string& key);
    // Read and decoded from disk (and then kept in memory); nothing when absent or unreadable.
    std::shared_ptr<const Image> imageFromDiskCacheForKey(const std::string& key);
    std::optional<std::string> diskDataForKey(const std::string& key) const;
    bool diskImageExistsWithKey(const std::string& key) const;
    void removeImageForKey(const std::string& key, bool fromDisk = true);
    void clearMemory() { memory_.clear(); }
    // The memory cache's limit in bytes of decoded pixels (ImageMemoryCache's default).
    void setMaxMemoryCost(std::size_t bytes) { memory_.setTotalCostLimit(bytes); }
    std::size_t maxMemoryCost() const { return memory_.totalCostLimit(); }
    std::size_t memoryCost() const { return memory_.totalCost(); }
    // Removes every file of the disk cache.
    void clearDisk();
    // Returns once the disk holds every change made so far.
    void flushDisk() { disk_.flush(); }
    std::size_t memoryCount() const { return memory_.count(); }

  private:
    ImageMemoryCache memory_;
    ImageDiskQueue disk_;
};

}  // namespace platform
