#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/AssetsGroup.h"
#include "platform/media/CaptureDevice.h"

namespace platform {

class Asset;
class Image;

// The device's photo library that AssetsLibrary reads and writes: its albums and photos, the
// person's permission, and a failure to inject. Tests and the host seed it from picture files.
// One for the process; SharedInstances::resetAll() empties it.
class PhotoLibrary {
  public:
    static PhotoLibrary& shared();
    // For work off the main thread, which keeps the library it started on.
    static std::shared_ptr<PhotoLibrary> sharedPointer();

    std::shared_ptr<AssetsGroup> addGroup(const std::string& name, AssetsGroupType type);
    // The saved-photos album, made on first use.
    std::shared_ptr<AssetsGroup> savedPhotos();
    // A photo from a picture file at the end of the album; none when the file is no picture. The
    // file stays where it is: a PNG's pixels are read from it when first shown.
    std::shared_ptr<Asset> addPhotoFromFile(const std::shared_ptr<AssetsGroup>& group,
                                            const std::string& path,
                                            nlohmann::json metadata = nlohmann::json::object());
    // None for an image without pixels.
    std::shared_ptr<Asset> addPhoto(const std::shared_ptr<AssetsGroup>& group,
                                    std::shared_ptr<const Image> image, nlohmann::json metadata);

    // A copy of the album list, safe from any thread.
    std::vector<std::shared_ptr<AssetsGroup>> groups() const;
    std::shared_ptr<Asset> assetForURL(const std::string& url) const;

    AuthorizationStatus authorizationStatus() const;
    void setAuthorizationStatus(AuthorizationStatus status);
    // Reading the albums fails with this text while it is set.
    void setEnumerationError(std::optional<std::string> error);
    std::optional<std::string> enumerationError() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<AssetsGroup>> groups_;
    std::vector<std::shared_ptr<Asset>> assets_;
    std::shared_ptr<AssetsGroup> saved_;
    AuthorizationStatus status_ = AuthorizationStatus::Authorized;
    std::optional<std::string> error_;
    unsigned long next_ = 1;
};

}  // namespace platform
