#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class Asset;
class Image;
class ImagePickerController;

enum class ImagePickerControllerSourceType { PhotoLibrary = 0, Camera = 1, SavedPhotosAlbum = 2 };
enum class ImagePickerControllerQualityType { High = 0, Medium = 1, Low = 2 };

inline const std::string kUTTypeImage = "public.image";

// What a pick hands over: the picture as taken or stored, the edited (square) one when editing
// is allowed, the camera's metadata for a new photo, and the library's address for a stored one.
struct ImagePickerMediaInfo {
    std::string mediaType = kUTTypeImage;
    std::shared_ptr<const Image> originalImage;
    std::shared_ptr<const Image> editedImage;
    std::optional<Rect> cropRect;
    nlohmann::json mediaMetadata;
    std::string referenceURL;
};

// The picker's listener. A listener that does not take a call leaves the platform's answer:
// the picker closes itself.
class ImagePickerControllerDelegate {
  public:
    virtual ~ImagePickerControllerDelegate() = default;
    virtual void imagePickerController_didFinishPickingMediaWithInfo(
        ImagePickerController& picker, const ImagePickerMediaInfo& info);
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
};

// The system's image picker: a page with a navigation bar titled by its source and a cancel
// button. What the person picks comes from picture files or library photos that a test or the
// host hands it (pickImageFile, pickAsset); the listener gets the pick or the cancel.
class ImagePickerController : public NavigationController {
  public:
    ImagePickerController();

    static bool isSourceTypeAvailable(ImagePickerControllerSourceType type);

    ImagePickerControllerSourceType sourceType() const { return source_; }
    // An unavailable source is refused (the picker keeps its source).
    bool setSourceType(ImagePickerControllerSourceType type);
    bool allowsEditing() const { return allowsEditing_; }
    void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
    ImagePickerControllerQualityType videoQuality() const { return quality_; }
    void setVideoQuality(ImagePickerControllerQualityType quality) { quality_ = quality; }
    std::shared_ptr<ImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<ImagePickerControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // A person's acts. A file that is no picture, or a library photo for the camera, picks
    // nothing (false). A file's pick reaches the listener in a later turn of the main run loop,
    // once its pixels are decoded off the main thread; a cancel or another pick meanwhile drops
    // it.
    bool pickImageFile(const std::string& path,
                       const nlohmann::json& metadata = nlohmann::json::object());
    bool pickAsset(const std::shared_ptr<Asset>& asset);
    void cancel();

    void viewDidLoad() override;

  private:
    class SourcePage;
    void finish(ImagePickerMediaInfo info);
    std::string sourceTitle() const;

    ImagePickerControllerSourceType source_ = ImagePickerControllerSourceType::PhotoLibrary;
    bool allowsEditing_ = false;
    ImagePickerControllerQualityType quality_ = ImagePickerControllerQualityType::Medium;
    WeakRef<ImagePickerControllerDelegate> delegate_;
    // Counts picks and cancels: a file's pick hands over only while it is the latest.
    std::uint64_t picks_ = 0;
};

}  // namespace platform
