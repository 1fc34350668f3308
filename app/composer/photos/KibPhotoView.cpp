/*
 * Shows one KibPhoto in an inset image view and passes taps and long presses to a weakly held
 * delegate. setPhoto chooses how to load the picture from the photo's type, and the gesture
 * handlers read the index from the photo at the time of the touch. An owner can therefore renumber
 * photos without touching their views.
 */
#include "app/composer/photos/KibPhotoView.h"

#include "app/composer/model/KibPhoto.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/WebImageManager.h"

namespace {

constexpr double kInset = 5;

// Uses only the size of the frame, since the result is in the view's own coordinates: a 90 point
// square gives an 80 point box at 5, 5.
platform::Rect insetBox(const platform::Rect& frame) {
    return {kInset, kInset, frame.size.width - 2 * kInset, frame.size.height - 2 * kInset};
}

}  // namespace

KibPhotoView::KibPhotoView(const platform::Rect& frame)
    : View(frame), photoImgView_(std::make_shared<platform::ImageView>(insetBox(frame))) {
    photoImgView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    photoImgView_->setClipsToBounds(true);
    photoImgView_->setBackgroundColor(platform::Color::colorWithWhite(0.902));
    addSubview(photoImgView_);
    addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>(this, &KibPhotoView::tapped));
    addGestureRecognizer(
        std::make_shared<platform::LongPressGestureRecognizer>(this, &KibPhotoView::longPressed));
}

KibPhotoView::KibPhotoView(const platform::Rect& frame, std::shared_ptr<KibPhoto> photo,
                           platform::WeakRef<KibPhotoViewDelegate> delegate)
    : KibPhotoView(frame) {
    delegate_ = std::move(delegate);
    setPhoto(std::move(photo));
}

void KibPhotoView::setFrame(const platform::Rect& frame) {
    View::setFrame(frame);
    // The image view has its own frame, so it must be inset again each time the thumbnail is
    // resized.
    if (photoImgView_) photoImgView_->setFrame(insetBox(frame));
}

void KibPhotoView::setPhoto(std::shared_ptr<KibPhoto> photo) {
    if (!photo) {
        setHidden(true);
        return;
    }
    setHidden(false);
    photo_ = std::move(photo);
    switch (photo_->photoType()) {
        case KibPhoto::kImageName:
            photoImgView_->setImage(platform::Image::imageNamed(photo_->imageName().value_or("")));
            break;
        case KibPhoto::kImageUrl: {
            auto& loader = platform::WebImageManager::sharedManager();
            if (photo_->filter()) {
                // The shared loader keeps this function after setPhoto returns, so it holds the
                // view weakly. If the view is gone, or its photo has no filter by then, the
                // address itself is the key.
                platform::WeakRef<KibPhotoView> weak(this);
                loader.setCacheKeyFilter([weak](const std::string& url) {
                    auto view = weak.lock();
                    const auto& shown = view ? view->photo() : nullptr;
                    return shown && shown->filter() ? *shown->filter() : url;
                });
            } else {
                // The loader is shared, so a filter installed for an earlier photo has to be
                // removed before this address loads.
                loader.setCacheKeyFilter(nullptr);
            }
            platform::ImageView_WebCache::setImageWithURL(*photoImgView_,
                                                          photo_->imageUrl().value_or(""));
            break;
        }
        // Both types draw from imageData, because KibPhoto::setImagePath has already read the file
        // into it. With no bytes there, the image is made from an empty string.
        case KibPhoto::kImagePath:
        case KibPhoto::kImageData:
            photoImgView_->setImage(
                platform::Image::imageWithData(photo_->imageData().value_or("")));
            break;
        // The type is a plain int that can hold other values; those leave the present picture in
        // place.
        default:
            break;
    }
}

void KibPhotoView::tapped() {
    if (!photo_) return;
    if (auto owner = delegate_.lock()) owner->photoViewTapedAtIndex(photo_->index());
}

void KibPhotoView::longPressed(platform::GestureRecognizer& recognizer) {
    // A long press calls its handler again as it moves and ends, so only the Began state is let
    // through, giving one report per press.
    if (!photo_ || recognizer.state() != platform::GestureRecognizerState::Began) return;
    if (auto owner = delegate_.lock()) owner->photoViewLongPressedAtIndex(photo_->index());
}
