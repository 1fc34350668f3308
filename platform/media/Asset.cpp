/*
 * Holds one library item and derives its smaller pictures on request. The thumbnail and the
 * screen-sized picture are built anew at each call, while the full-size one is the stored image
 * itself, shared.
 */
#include "platform/media/Asset.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

// Describes a new image at scale 1 with the wanted size, carrying over the name, orientation and
// solid colour.
std::shared_ptr<const Image> resized(const Image& image, Size size) {
    Image::Description d;
    d.name = image.name();
    d.size = size;
    d.scale = 1;
    d.orientation = image.imageOrientation();
    d.solidColor = image.solidColor();
    return std::make_shared<const Image>(d);
}

}  // namespace

Asset::Asset(std::string url, std::shared_ptr<const Image> image, nlohmann::json metadata,
             AssetType type, std::optional<AssetLocation> location)
    : url_(std::move(url)),
      image_(std::move(image)),
      metadata_(std::move(metadata)),
      type_(type),
      location_(location) {}

std::map<std::string, std::string> Asset::urls() const {
    return {{type_ == AssetType::Photo ? "public.jpeg" : "com.apple.quicktime-movie", url_}};
}

std::shared_ptr<const Image> Asset::thumbnail() const {
    if (!image_) return nullptr;
    return resized(*image_, {kThumbnailSide, kThumbnailSide});
}

AssetRepresentation Asset::defaultRepresentation() const {
    AssetRepresentation r;
    r.url = url_;
    r.metadata = metadata_;
    r.fullResolutionImage = image_;
    // Without an image the file name stays empty and both pictures stay null.
    if (image_) {
        r.filename = image_->name();
        const Size pixels = image_->pixelSize();
        const Size screen = Screen::mainScreen().pixelSize();
        // The cap of 1 keeps small pictures from being enlarged. For 4000x2000 on a 1000x1000
        // screen, min(1, 0.25, 0.5) = 0.25 gives 1000x500.
        double factor = 1;
        if (pixels.width > 0 && pixels.height > 0)
            factor = std::min({1.0, screen.width / pixels.width, screen.height / pixels.height});
        r.fullScreenImage = resized(*image_, {pixels.width * factor, pixels.height * factor});
    }
    return r;
}

}  // namespace platform
