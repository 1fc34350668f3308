#include "platform/ui/ImageRepresentation.h"

#include "platform/ui/JPEGCodec.h"
#include "platform/ui/PNGCodec.h"

namespace platform {

std::optional<std::string> ImageJPEGRepresentation(const std::shared_ptr<const Image>& image,
                                                   double compressionQuality) {
    if (!image) return std::nullopt;
    const auto pixels = image->renderedBitmap();
    if (!pixels) return std::nullopt;
    return JPEGCodec::encode(*pixels, compressionQuality, image->imageOrientation());
}

std::optional<std::string> ImagePNGRepresentation(const std::shared_ptr<const Image>& image) {
    if (!image) return std::nullopt;
    const auto pixels = image->renderedBitmap();
    if (!pixels) return std::nullopt;
    return PNGCodec::encode(*pixels);
}

}  // namespace platform
