/*
 * Makes photos from a name, an address, a file path or raw bytes, each factory storing its source
 * and then the matching type. The type is what KibPhotoView switches on, so a setter called on its
 * own does not change which source is shown.
 */
#include "app/composer/model/KibPhoto.h"

#include <filesystem>

#include "platform/foundation/FileManager.h"

std::shared_ptr<KibPhoto> KibPhoto::initWithImageName(std::string imageName) {
    auto photo = std::make_shared<KibPhoto>();
    photo->setImageName(std::move(imageName));
    photo->setPhotoType(kImageName);
    return photo;
}

std::shared_ptr<KibPhoto> KibPhoto::initWithImageUrl(std::string imageUrl) {
    auto photo = std::make_shared<KibPhoto>();
    photo->setImageUrl(std::move(imageUrl));
    photo->setPhotoType(kImageUrl);
    return photo;
}

std::shared_ptr<KibPhoto> KibPhoto::initWithImagePath(std::string imagePath) {
    auto photo = std::make_shared<KibPhoto>();
    photo->setImagePath(std::move(imagePath));
    photo->setPhotoType(kImagePath);
    return photo;
}

std::shared_ptr<KibPhoto> KibPhoto::initWithImageData(std::string imageData) {
    auto photo = std::make_shared<KibPhoto>();
    photo->setImageData(std::move(imageData));
    photo->setPhotoType(kImageData);
    return photo;
}

void KibPhoto::setImagePath(std::optional<std::string> imagePath) {
    imagePath_ = std::move(imagePath);
    // Cleared before the early return, so bytes of an earlier picture never stay with a new path.
    // Bytes set by hand are lost too, so call setImageData after this.
    imageData_.reset();
    if (!imagePath_ || !std::filesystem::path(*imagePath_).is_absolute()) return;
    // The read happens on the calling thread, and the whole file stays in memory with the photo.
    if (auto bytes = platform::FileManager::readFile(*imagePath_))
        imageData_ = std::move(*bytes.value);
}
