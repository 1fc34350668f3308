/*
 * Keeps albums and photos in memory behind one mutex and hands out shared pointers to them. A
 * photo comes in as an image or is loaded from a path, must have pixels, and gets an address built
 * from a running number. It is then recorded twice: in the library's own list, which lookup by
 * address searches, and in its album. The permission and the injected error are plain values kept
 * under the same mutex.
 */
#include "platform/media/PhotoLibrary.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/media/Asset.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageFile.h"

namespace platform {

namespace {

std::shared_ptr<PhotoLibrary>& instance() {
    static std::shared_ptr<PhotoLibrary> library;
    return library;
}

bool hasPixels(const Image& image) {
    // The size first: a picture whose pixels wait to be decoded is not decoded to tell.
    const Size pixels = image.pixelSize();
    if (pixels.width >= 1 && pixels.height >= 1) return true;
    // An image that reports no size can still pass through its bitmap, which must exist and
    // measure at least 1 by 1.
    const auto& bitmap = image.bitmap();
    return bitmap && bitmap->width() > 0 && bitmap->height() > 0;
}

}  // namespace

PhotoLibrary& PhotoLibrary::shared() {
    // The reference owns nothing: it holds good only while something still owns that library.
    return *sharedPointer();
}

std::shared_ptr<PhotoLibrary> PhotoLibrary::sharedPointer() {
    auto& library = instance();
    if (!library) {
        library = std::make_shared<PhotoLibrary>();
        // The reset puts a new library in place and leaves the old one untouched, so work holding
        // the old pointer goes on with its own albums. Numbering in the new one starts again at 1.
        SharedInstances::registerReset("PhotoLibrary.shared",
                                       [] { instance() = std::make_shared<PhotoLibrary>(); });
    }
    return library;
}

std::shared_ptr<AssetsGroup> PhotoLibrary::addGroup(const std::string& name, AssetsGroupType type) {
    std::lock_guard lock(mutex_);
    // Albums and photos draw on one counter: in a new library the first album is G1, and a photo
    // added next gets id=2.
    auto group = std::make_shared<AssetsGroup>(name, type, "G" + std::to_string(next_++));
    groups_.push_back(group);
    return group;
}

std::shared_ptr<AssetsGroup> PhotoLibrary::savedPhotos() {
    {
        std::lock_guard lock(mutex_);
        if (saved_) return saved_;
    }
    // addGroup locks the same mutex, which is not recursive, so the lock above must be released
    // before this call.
    auto group = addGroup("Camera Roll", assets_group_type::SavedPhotos);
    std::lock_guard lock(mutex_);
    saved_ = group;
    return saved_;
}

std::shared_ptr<Asset> PhotoLibrary::addPhotoFromFile(const std::shared_ptr<AssetsGroup>& group,
                                                      const std::string& path,
                                                      nlohmann::json metadata) {
    auto image = ImageFile::imageWithContentsOfLastingFile(path);
    if (!image) return nullptr;
    return addPhoto(group, std::move(image), std::move(metadata));
}

std::shared_ptr<Asset> PhotoLibrary::addPhoto(const std::shared_ptr<AssetsGroup>& group,
                                              std::shared_ptr<const Image> image,
                                              nlohmann::json metadata) {
    // As on the device, a picture without pixels (an empty image) is no photo.
    if (!group || !image || !hasPixels(*image)) return nullptr;
    // Locked only after the pixel check, so fetching a bitmap there does not hold up other
    // callers.
    std::lock_guard lock(mutex_);
    const std::string url =
        "assets-library://asset/asset.JPG?id=" + std::to_string(next_++) + "&ext=JPG";
    auto asset = std::make_shared<Asset>(url, std::move(image), std::move(metadata));
    assets_.push_back(asset);
    group->addAsset(asset);
    return asset;
}

std::vector<std::shared_ptr<AssetsGroup>> PhotoLibrary::groups() const {
    std::lock_guard lock(mutex_);
    return groups_;
}

std::shared_ptr<Asset> PhotoLibrary::assetForURL(const std::string& url) const {
    std::lock_guard lock(mutex_);
    for (const auto& a : assets_) {
        if (a->url() == url) return a;
    }
    return nullptr;
}

AuthorizationStatus PhotoLibrary::authorizationStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void PhotoLibrary::setAuthorizationStatus(AuthorizationStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

void PhotoLibrary::setEnumerationError(std::optional<std::string> error) {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
}

std::optional<std::string> PhotoLibrary::enumerationError() const {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace platform
