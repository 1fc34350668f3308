#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibPhoto;

// The owner of a photo thumbnail.
class KibPhotoViewDelegate {
  public:
    virtual ~KibPhotoViewDelegate() = default;
    // With the photo's index.
    virtual void photoViewTapedAtIndex(long long index) {}
    // Once, as the press begins.
    virtual void photoViewLongPressedAtIndex(long long index) {}
};

// One KibPhoto as a square thumbnail, inset 5 points and cut to fill; taps and long presses
// report the photo's index.
class KibPhotoView : public platform::View {
  public:
    explicit KibPhotoView(const platform::Rect& frame);
    KibPhotoView(const platform::Rect& frame, std::shared_ptr<KibPhoto> photo,
                 platform::WeakRef<KibPhotoViewDelegate> delegate);

    void setDelegate(platform::WeakRef<KibPhotoViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<KibPhoto>& photo() const { return photo_; }
    // None hides the view. An address loads through the image loader under the photo's filter
    // (read as the loader asks, from the photo shown then), or under itself without one.
    void setPhoto(std::shared_ptr<KibPhoto> photo);
    const std::shared_ptr<platform::ImageView>& photoImgView() const { return photoImgView_; }

    void setFrame(const platform::Rect& frame) override;

  private:
    void tapped();
    void longPressed(platform::GestureRecognizer& recognizer);

    platform::WeakRef<KibPhotoViewDelegate> delegate_;
    std::shared_ptr<KibPhoto> photo_;
    std::shared_ptr<platform::ImageView> photoImgView_;
};
