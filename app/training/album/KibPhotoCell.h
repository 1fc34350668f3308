#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/composer/photos/KibPhotoView.h"
#include "app/framework/list/TemplateCell.h"
#include "platform/ui/IndexPath.h"

class KibPhoto;

// The owner of an album row.
class KibPhotoCellDelegate {
  public:
    virtual ~KibPhotoCellDelegate() = default;
    // The thumbnail's index within the row (0 or 1), and the row.
    virtual void photoCellClickedAtIndex(long long index, platform::IndexPath path) = 0;
};

// One album row: two square thumbnails side by side, the second hidden when the row has one
// picture.
class KibPhotoCell : public TemplateCell, public KibPhotoViewDelegate {
  public:
    static constexpr const char* kIdentifier = "photoCell";
    static constexpr double kSide = 160;

    explicit KibPhotoCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setDelegate(platform::WeakRef<KibPhotoCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // At most two photos; each learns its place in the row.
    void setPhotos(const std::vector<std::shared_ptr<KibPhoto>>& photos, platform::IndexPath path);
    void photoViewTapedAtIndex(long long index) override;
    const std::array<std::shared_ptr<KibPhotoView>, 2>& thumbnails() const { return thumbnails_; }

  private:
    platform::WeakRef<KibPhotoCellDelegate> delegate_;
    std::array<std::shared_ptr<KibPhotoView>, 2> thumbnails_;
    platform::IndexPath path_{0, 0};
};
