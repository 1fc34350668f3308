/*
 * Stands in for the system image picker: one page with a title and a cancel button, and methods
 * that play the person's choice. File picks are decoded in the background and library picks are
 * handed over at once, but both end in finish(), which adds the edited square and calls the
 * delegate. picks_ ties the paths together: a cancel or a newer accepted pick raises it, so an
 * older decode finds its number outdated and is dropped. Without a delegate the picker dismisses
 * itself.
 */
#include "platform/media/ImagePickerController.h"

#include <algorithm>

#include "platform/foundation/WorkQueue.h"
#include "platform/media/Asset.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

namespace platform {

void ImagePickerControllerDelegate::imagePickerController_didFinishPickingMediaWithInfo(
    ImagePickerController& picker, const ImagePickerMediaInfo& info) {
    picker.dismissViewControllerAnimated(true, nullptr);
}

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewControllerAnimated(true, nullptr);
}

// The picker's one page: the source's title and the cancel button.
class ImagePickerController::SourcePage : public ViewController {
  public:
    explicit SourcePage(ImagePickerController* picker) : picker_(picker) {}
    void viewDidLoad() override {
        view()->setBackgroundColor(Color::whiteColor());
        navigationItem().setRightBarButtonItem(BarButtonItem::withSystemItem(
            BarButtonSystemItem::Cancel, this, &SourcePage::cancelClicked));
    }
    void cancelClicked() {
        if (auto picker = picker_.lock()) picker->cancel();
    }

  private:
    // Weak, because the picker holds this page among its view controllers and a strong reference
    // back would be a cycle.
    WeakRef<ImagePickerController> picker_;
};

ImagePickerController::ImagePickerController() {
    setModalPresentationStyle(ModalPresentationStyle::FullScreen);
}

void ImagePickerController::viewDidLoad() {
    NavigationController::viewDidLoad();
    // Pages set before the view loaded are kept.
    if (!viewControllers().empty()) return;
    auto page = make<SourcePage>(this);
    page->setTitle(sourceTitle());
    setViewControllers({page}, false);
}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType type) {
    if (type == ImagePickerControllerSourceType::Camera) return CaptureDevice::isCameraAvailable();
    return true;
}

bool ImagePickerController::setSourceType(ImagePickerControllerSourceType type) {
    if (!isSourceTypeAvailable(type)) return false;
    source_ = type;
    // Before the view loads there may be no page yet; viewDidLoad() then reads the title from
    // source_.
    if (!viewControllers().empty()) viewControllers().front()->setTitle(sourceTitle());
    return true;
}

std::string ImagePickerController::sourceTitle() const {
    switch (source_) {
        case ImagePickerControllerSourceType::Camera:
            return "相机";
        case ImagePickerControllerSourceType::SavedPhotosAlbum:
            return "相机胶卷";
        default:
            return "照片";
    }
}

namespace {

// The square the editor keeps by default: the middle of the picture, as wide as its short side.
Rect centredSquare(Size size) {
    const double side = std::min(size.width, size.height);
    return {(size.width - side) / 2, (size.height - side) / 2, side, side};
}

}  // namespace

bool ImagePickerController::pickImageFile(const std::string& path, const nlohmann::json& metadata) {
    auto picture = ImageFile::pictureFile(path);
    if (!picture) return false;
    ImagePickerMediaInfo info;
    // Only a camera pick carries the metadata; for other sources the argument is ignored.
    if (source_ == ImagePickerControllerSourceType::Camera) info.mediaMetadata = metadata;
    // The pixels are decoded on a background queue and the pick handed over once they are, as
    // the system's picker hands a photo over when it has it ready. A cancel, or another pick,
    // before then makes this one come to nothing.
    const auto pick = ++picks_;
    // Weak, so a decode in progress does not keep a closed picker alive.
    WeakRef<ImagePickerController> weak(this);
    WorkQueue::global().asyncThenMain(
        [picture = std::move(*picture)] {
            return ImageFile::imageWithData(picture.bytes, picture.name);
        },
        [weak, pick, info = std::move(info)](std::shared_ptr<const Image> image) {
            auto self = weak.lock();
            // If this pick got number 1 and a cancel made picks_ 2, the two differ and nothing is
            // handed over. A picture that fails to decode ends here too, without a call to the
            // delegate.
            if (!self || self->picks_ != pick || !image) return;
            // The captured info is const in this lambda, so the image goes into a copy.
            auto picked = info;
            picked.originalImage = std::move(image);
            self->finish(std::move(picked));
        });
    return true;
}

bool ImagePickerController::pickAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset || source_ == ImagePickerControllerSourceType::Camera) return false;
    ImagePickerMediaInfo info;
    info.originalImage = asset->defaultRepresentation().fullResolutionImage;
    if (!info.originalImage) return false;
    info.referenceURL = asset->url();
    // Raised only once the asset has proved usable, so a refused asset leaves a pending file pick
    // in force.
    ++picks_;
    finish(std::move(info));
    return true;
}

void ImagePickerController::finish(ImagePickerMediaInfo info) {
    if (allowsEditing_) {
        const Rect crop = centredSquare(info.originalImage->pixelSize());
        // The edited picture is built from a description alone: the original's name, the crop's
        // size and a scale of 1.
        Image::Description d;
        d.name = info.originalImage->name();
        d.size = crop.size;
        d.scale = 1;
        info.editedImage = std::make_shared<const Image>(d);
        info.cropRect = crop;
    }
    // The delegate may dismiss the picker and drop the last other reference to it; this one keeps
    // *this valid until the call returns.
    auto keep = sharedFrom(this);
    if (auto d = delegate()) {
        d->imagePickerController_didFinishPickingMediaWithInfo(*this, info);
    } else {
        dismissViewControllerAnimated(true, nullptr);
    }
}

void ImagePickerController::cancel() {
    // Raised before the delegate is told, so that a decode still under way cannot deliver a
    // picture after the cancel.
    ++picks_;
    auto keep = sharedFrom(this);
    if (auto d = delegate()) {
        d->imagePickerControllerDidCancel(*this);
    } else {
        dismissViewControllerAnimated(true, nullptr);
    }
}

}  // namespace platform
