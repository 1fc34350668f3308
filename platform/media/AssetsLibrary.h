#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/media/AssetsGroup.h"
#include "platform/media/CaptureDevice.h"

namespace platform {

class Asset;
class Image;

// Posted on the main run loop after the library changed (a photo saved).
inline constexpr const char* ALAssetsLibraryChangedNotification =
    "ALAssetsLibraryChangedNotification";

// The app's way into the device's photo library (PhotoLibrary). Albums are read on a background
// queue and handed to the blocks on the main run loop, one per album, then once with none; a
// refused permission or a failing library calls the failure block instead. Look-ups and saves
// answer on a later turn of the main run loop.
class AssetsLibrary {
  public:
    using GroupBlock = std::function<void(const std::shared_ptr<AssetsGroup>& group, bool& stop)>;
    using FailureBlock = std::function<void(const std::string& error)>;
    using AssetBlock = std::function<void(const std::shared_ptr<Asset>& asset)>;
    using WriteCompletion =
        std::function<void(const std::string& assetURL, const std::optional<std::string>& error)>;

    static AuthorizationStatus authorizationStatus();

    void enumerateGroupsWithTypes(AssetsGroupType types, GroupBlock block, FailureBlock failure);
    // The asset, or none when no asset has the address.
    void assetForURL(const std::string& url, AssetBlock result, FailureBlock failure);
    // Saves into the saved-photos album; the completion gets the new asset's address.
    void writeImageToSavedPhotosAlbum(std::shared_ptr<const Image> image,
                                      const nlohmann::json& metadata, WriteCompletion completion);
    // The same from encoded picture bytes (PNG or JPEG); bytes that are no picture fail.
    void writeImageDataToSavedPhotosAlbum(const std::string& bytes, const nlohmann::json& metadata,
                                          WriteCompletion completion);
};

}  // namespace platform
