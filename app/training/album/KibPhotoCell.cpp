/*
 * Fills one album row with up to two pictures and passes a tap on either thumbnail to the row's
 * delegate, together with the row's path saved by setPhotos.
 */
#include "app/training/album/KibPhotoCell.h"

#include "app/composer/model/KibPhoto.h"

KibPhotoCell::KibPhotoCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    setFrame(platform::Rect(0, 0, 2 * kSide, kSide));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::clearColor());
    for (std::size_t i = 0; i < thumbnails_.size(); ++i) {
        // Thumbnail 0 starts at x = 0 and thumbnail 1 at x = 160, which together fill the 320-wide
        // frame.
        thumbnails_[i] = std::make_shared<KibPhotoView>(platform::Rect(i * kSide, 0, kSide, kSide));
        thumbnails_[i]->setDelegate(platform::WeakRef<KibPhotoViewDelegate>(this));
        contentView()->addSubview(thumbnails_[i]);
    }
}

void KibPhotoCell::setPhotos(const std::vector<std::shared_ptr<KibPhoto>>& photos,
                             platform::IndexPath path) {
    path_ = path;
    for (std::size_t i = 0; i < thumbnails_.size(); ++i) {
        // A missing photo is set as null, so a reused cell doesn't keep the picture of its former
        // row.
        auto photo = i < photos.size() ? photos[i] : nullptr;
        if (photo) photo->setIndex(static_cast<long long>(i));
        thumbnails_[i]->setPhoto(std::move(photo));
    }
}

void KibPhotoCell::photoViewTapedAtIndex(long long index) {
    if (auto delegate = delegate_.lock()) delegate->photoCellClickedAtIndex(index, path_);
}
