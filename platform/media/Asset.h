#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ui/Size.h"

namespace platform {

class Image;

enum class AssetType { Photo, Video };

// Where a photo was taken.
struct AssetLocation {
    double latitude = 0;
    double longitude = 0;
};

// A photo's stored rendition: its address, file name, metadata, and its pictures at full size
// and fitted to the screen.
struct AssetRepresentation {
    std::string url;
    std::string filename;
    nlohmann::json metadata;
    std::shared_ptr<const Image> fullResolutionImage;
    // Fitted inside the screen's pixels, scale 1.
    std::shared_ptr<const Image> fullScreenImage;
};

// One photo (or video) of the device's photo library, read-only for the app.
class Asset {
  public:
    static constexpr double kThumbnailSide = 150;

    Asset(std::string url, std::shared_ptr<const Image> image, nlohmann::json metadata,
          AssetType type = AssetType::Photo, std::optional<AssetLocation> location = std::nullopt);

    AssetType assetType() const { return type_; }
    // "assets-library://asset/asset.JPG?id=…&ext=JPG"
    const std::string& url() const { return url_; }
    // The address by the picture's kind ("public.jpeg" → address), as the library lists them.
    std::map<std::string, std::string> urls() const;
    const std::optional<AssetLocation>& location() const { return location_; }
    // A square thumbnail of the picture.
    std::shared_ptr<const Image> thumbnail() const;
    AssetRepresentation defaultRepresentation() const;

  private:
    std::string url_;
    std::shared_ptr<const Image> image_;
    nlohmann::json metadata_;
    AssetType type_;
    std::optional<AssetLocation> location_;
};

}  // namespace platform
