#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/WebImageManager.h"

namespace platform {

// Pictures by address in an image view, through the shared image loader.
class ImageView_WebCache {
  public:
    static void setImageWithURL(ImageView& view, const std::string& url,
                                std::shared_ptr<const Image> placeholder = nullptr,
                                WebImageOptions options = 0,
                                WebImageManager::Completion completed = nullptr);
    static void cancelCurrentImageLoad(ImageView& view);
    static std::string imageURL(const ImageView& view);
    // The picture the latest load delivered; null before it arrives or when it failed.
    static std::shared_ptr<const Image> loadedImage(const ImageView& view);
};

}  // namespace platform
