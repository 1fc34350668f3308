#include "platform/ui/ImageView_WebCache.h"

#include "platform/ui/WebImageViewLoader.h"

namespace platform {

namespace {

constexpr const char* kSlot = "imageView";

}  // namespace

void ImageView_WebCache::setImageWithURL(ImageView& view, const std::string& url,
                                         std::shared_ptr<const Image> placeholder,
                                         WebImageOptions options,
                                         WebImageManager::Completion completed) {
    WebImageViewLoader::load(
        view, kSlot,
        [](View& v, std::shared_ptr<const Image> image) {
            static_cast<ImageView&>(v).setImage(std::move(image));
        },
        url, std::move(placeholder), options, std::move(completed));
}

void ImageView_WebCache::cancelCurrentImageLoad(ImageView& view) {
    WebImageViewLoader::cancel(view, kSlot);
}

std::string ImageView_WebCache::imageURL(const ImageView& view) {
    return WebImageViewLoader::url(view, kSlot);
}

std::shared_ptr<const Image> ImageView_WebCache::loadedImage(const ImageView& view) {
    return WebImageViewLoader::deliveredImage(view, kSlot);
}

}  // namespace platform
