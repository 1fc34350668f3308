#include "app/composer/DruPhotoAdapter.h"

#include "platform/ui/WebImageManager.h"

void DruPhotoAdapter::loadImageFromURL(const std::string& url) {
    auto& loader = platform::WebImageManager::sharedManager();
    // The loader holds one key function for everybody and reads it as the load starts, so it is
    // set right here, with no other load in between.
    if (filter_.empty()) {
        loader.setCacheKeyFilter(nullptr);
    } else {
        platform::WeakRef<DruPhotoAdapter> weak(this);
        loader.setCacheKeyFilter([weak](const std::string& address) {
            auto photo = weak.lock();
            return photo && !photo->filter().empty() ? photo->filter() : address;
        });
    }
    platform::WeakRef<DruPhotoAdapter> weak(this);
    loader.downloadImageWithURL(
        url, 0,
        [weak](std::shared_ptr<const platform::Image> image,
               std::optional<platform::WebImageError> error, platform::ImageCacheType,
               const std::string&) {
            auto photo = weak.lock();
            if (!photo) return;
            if (error || !image) {
                photo->imageLoadingFailed(error ? error->localizedDescription
                                                : std::string("the picture did not load"));
            } else {
                photo->imageLoadingComplete(std::move(image));
            }
        });
}
