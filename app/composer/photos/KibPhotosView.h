#pragma once

#include <memory>
#include <vector>

#include "app/composer/photos/KibPhotoView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibPhoto;

// The owner of a picked-photo strip.
class KibPhotosViewDelegate {
  public:
    virtual ~KibPhotosViewDelegate() = default;
    virtual void photosViewTapedAtIndex(long long index) {}
    virtual void photosViewLongPressedAtIndex(long long index) {}
};

// The strip of pictures picked for a new topic: 60-point thumbnails five to a 300-point page,
// each photo's index its place in the strip, at most 9 of them.
class KibPhotosView : public platform::View, public KibPhotoViewDelegate {
  public:
    static constexpr double kThumbnailSide = 60;
    static constexpr std::size_t kPerPage = 5;
    static constexpr std::size_t kMostPhotos = 9;

    explicit KibPhotosView(const platform::Rect& frame);

    void setDelegate(platform::WeakRef<KibPhotosViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // Appends the photo and scrolls to the page that holds it.
    void addPhoto(std::shared_ptr<KibPhoto> photo);
    // Closes the gap; an index outside the strip changes nothing.
    void removePhotoAtIndex(long long index);
    // Renumbers and places the photos from the index on.
    void reloadPhotosFromIndex(long long index);
    // Empties the strip; its content size and visibility stay.
    void removeAllPhotos();
    // The editor lets the user pick more only while this is false.
    bool isOverproof() const { return photos_.size() >= kMostPhotos; }

    const std::vector<std::shared_ptr<KibPhoto>>& photos() const { return photos_; }
    const std::vector<std::shared_ptr<KibPhotoView>>& photoViews() const { return photoViews_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }

    void photoViewTapedAtIndex(long long index) override;
    void photoViewLongPressedAtIndex(long long index) override;

    static platform::Rect frameOfThumbnail(std::size_t position);

  private:
    void updateContentSize();

    platform::WeakRef<KibPhotosViewDelegate> delegate_;
    std::vector<std::shared_ptr<KibPhoto>> photos_;
    std::vector<std::shared_ptr<KibPhotoView>> photoViews_;
    std::shared_ptr<platform::ScrollView> scrollView_;
};
