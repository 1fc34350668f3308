#include "platform/ui/ImageCache.h"

#include "platform/crypto/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/ImageRepresentation.h"

namespace platform {

ImageCache& ImageCache::sharedImageCache() {
    static auto* shared = [] {
        auto* made = new std::unique_ptr<ImageCache>();
        SharedInstances::registerReset("ImageCache.shared", [made] { made->reset(); });
        return made;
    }();
    if (!*shared) *shared = std::make_unique<ImageCache>();
    return **shared;
}

std::filesystem::path ImageCache::diskCachePath() {
    return Sandbox::current()->caches() / "ImageCache";
}

std::filesystem::path ImageCache::defaultCachePathForKey(const std::string& key) {
    return diskCachePath() / crypto::hexLower(crypto::md5(key));
}

void ImageCache::writeDiskData(const std::filesystem::path& file, const std::string& bytes) {
    if (FileManager::createDirectory(file.parent_path()))
        FileManager::replaceFileAtomically(file, bytes);
}

void ImageCache::storeImage(std::shared_ptr<const Image> image, const std::string& key, bool toDisk,
                            const std::optional<std::string>& data) {
    if (!image) return;
    if (toDisk) {
        auto bytes = data ? data : ImagePNGRepresentation(image);
        if (bytes) disk_.write(defaultCachePathForKey(key), std::move(*bytes));
    }
    memory_.store(key, std::move(image));
}

std::shared_ptr<const Image> ImageCache::imageFromMemoryCacheForKey(const std::string& key) {
    return memory_.find(key);
}

std::optional<std::string> ImageCache::diskDataForKey(const std::string& key) const {
    const auto file = defaultCachePathForKey(key);
    if (auto queued = disk_.pending(file)) return *queued;
    auto bytes = FileManager::readFile(file);
    if (!bytes) return std::nullopt;
    return *bytes.value;
}

std::shared_ptr<const Image> ImageCache::imageFromDiskCacheForKey(const std::string& key) {
    const auto bytes = diskDataForKey(key);
    if (!bytes) return nullptr;
    auto image = Image::imageWithData(*bytes);
    memory_.store(key, image);
    return image;
}

bool ImageCache::diskImageExistsWithKey(const std::string& key) const {
    const auto file = defaultCachePathForKey(key);
    if (auto queued = disk_.pending(file)) return queued->has_value();
    return FileManager::exists(file);
}

void ImageCache::removeImageForKey(const std::string& key, bool fromDisk) {
    memory_.remove(key);
    if (fromDisk && diskImageExistsWithKey(key)) disk_.remove(defaultCachePathForKey(key));
}

void ImageCache::clearDisk() {
    // Nothing queued may write into the folder after it is gone.
    disk_.flush();
    if (FileManager::exists(diskCachePath())) FileManager::removeItem(diskCachePath());
}

}  // namespace platform
