#pragma once

#include <memory>
#include <vector>

#include "app/composer/photos/KibPhotoView.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibPhoto;

// The owner of a posting page's photo grid; every report is optional.
class ZonePhotosViewDelegate {
  public:
    virtual ~ZonePhotosViewDelegate() = default;
    virtual void zonePhotosViewTapedAtIndex(long long index) {}
    virtual void zonePhotosViewLongPressedAtIndex(long long index) {}
    virtual void zonePhotosViewAddButtonClicked() {}
};

// The photos of a topic being written: 75-point cells four to a row, no gaps, each photo's
// index its place in the grid; the grid is as high as its rows (0 once empty, so it takes no
// room and grows again in place).
class ZonePhotosView : public platform::View, public KibPhotoViewDelegate {
  public:
    static constexpr double kCell = 75;
    static constexpr std::size_t kColumns = 4;
    static constexpr std::size_t kMostPhotos = 9;
    static constexpr double kRelayDuration = 0.25;

    explicit ZonePhotosView(const platform::Rect& frame);

    void setDelegate(platform::WeakRef<ZonePhotosViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void addPhoto(std::shared_ptr<KibPhoto> photo);
    // Nothing for an index past the grid.
    void removePhotoAtIndex(long long index);
    void reloadPhotosFromIndex(long long index);
    void removeAllPhotos();
    // True at 9 photos.
    bool isOverproof() const { return photos_.size() > kMostPhotos - 1; }
    // Places the (never shown) add button in the next free cell.
    void setAddButtonCGPoint();
    void addButtonClicked();

    const std::vector<std::shared_ptr<KibPhoto>>& photos() const { return photos_; }
    const std::vector<std::shared_ptr<KibPhotoView>>& photoViewsArray() const {
        return photoViewsArray_;
    }
    const std::shared_ptr<platform::Button>& addButton() const { return addButton_; }

    void photoViewTapedAtIndex(long long index) override;
    void photoViewLongPressedAtIndex(long long index) override;

    static platform::Rect frameOfCell(std::size_t position);

  private:
    void setHeight(double height);

    platform::WeakRef<ZonePhotosViewDelegate> delegate_;
    std::vector<std::shared_ptr<KibPhoto>> photos_;
    std::vector<std::shared_ptr<KibPhotoView>> photoViewsArray_;
    std::shared_ptr<platform::Button> addButton_;
};
