/*
 * Lays out photos in a grid and keeps two parallel arrays, photos_ and photoViewsArray_, in which
 * the same position means the same photo. Adding appends to both; removing erases from both and
 * then slides the later cells into place, renumbering their photos. The view's height follows the
 * last row, and taps from the photo views are passed on to the delegate.
 */
#include "app/community/posting/views/ZonePhotosView.h"

#include "app/composer/model/KibPhoto.h"
#include "platform/ui/Color.h"
#include "platform/ui/Layer.h"

ZonePhotosView::ZonePhotosView(const platform::Rect& frame) : View(frame) {
    addButton_ = platform::Button::buttonWithType(platform::ButtonType::ContactAdd);
    addButton_->setFrame({0, 0, kCell, kCell});
    addButton_->layer().setBorderWidth(1);
    addButton_->layer().setBorderColor(platform::Color::blueColor());
    addButton_->setHidden(true);
    addButton_->addTarget(this, &ZonePhotosView::addButtonClicked,
                          platform::control_events::TouchUpInside);
    addSubview(addButton_);
}

// Position 5 is column 1 of row 1, so its cell starts at (75, 75).
platform::Rect ZonePhotosView::frameOfCell(std::size_t position) {
    return {static_cast<double>(position % kColumns) * kCell,
            static_cast<double>(position / kColumns) * kCell, kCell, kCell};
}

void ZonePhotosView::setHeight(double height) {
    auto box = frame();
    box.size.height = height;
    setFrame(box);
}

// A null photo is ignored. No limit is applied here; a caller that wants one asks isOverproof
// first.
void ZonePhotosView::addPhoto(std::shared_ptr<KibPhoto> photo) {
    if (!photo) return;
    const auto position = photos_.size();
    // Numbered before its view is made, so the view is built with a photo that already knows its
    // place.
    photo->setIndex(static_cast<long long>(position));
    photos_.push_back(photo);
    const auto cell = frameOfCell(position);
    auto view =
        std::make_shared<KibPhotoView>(cell, photo, platform::WeakRef<KibPhotoViewDelegate>(this));
    photoViewsArray_.push_back(view);
    addSubview(view);
    setHidden(false);
    // The fifth photo starts a second row at y 75, so the height becomes 150.
    setHeight(cell.origin.y + kCell);
}

void ZonePhotosView::removePhotoAtIndex(long long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= photos_.size()) return;
    const auto at = static_cast<std::size_t>(index);
    photos_.erase(photos_.begin() + static_cast<long>(at));
    // Taken off the screen before the erase drops this array's hold on the view.
    photoViewsArray_[at]->removeFromSuperview();
    photoViewsArray_.erase(photoViewsArray_.begin() + static_cast<long>(at));
    // With no photo left there is no cell to move, so the height is set at once, without
    // animation.
    if (photos_.empty()) {
        setHeight(0);
        return;
    }
    reloadPhotosFromIndex(index);
}

// Moves the cells from index onward to their places within one animation. Cells before index are
// taken to be right already; a negative index starts from 0.
void ZonePhotosView::reloadPhotosFromIndex(long long index) {
    platform::View::animateWithDuration(kRelayDuration, [this, index] {
        const auto count = photos_.size();
        // The last photo was removed, so the loop below has nothing to visit and the height must
        // be set here. Going from five photos to four gives 3 / 4 = 0 full rows above, hence a
        // height of 75.
        if (index >= 0 && static_cast<std::size_t>(index) == count && count > 0)
            setHeight(static_cast<double>((count - 1) / kColumns) * kCell + kCell);
        for (std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index); i < count; ++i) {
            photos_[i]->setIndex(static_cast<long long>(i));
            photoViewsArray_[i]->setFrame(frameOfCell(i));
            setHeight(frameOfCell(i).origin.y + kCell);
        }
    });
}

void ZonePhotosView::removeAllPhotos() {
    for (const auto& view : photoViewsArray_) view->removeFromSuperview();
    photoViewsArray_.clear();
    photos_.clear();
}

// The next free cell is the one after the last photo: with four photos, the first of the second
// row.
void ZonePhotosView::setAddButtonCGPoint() {
    addButton_->setFrame(frameOfCell(photos_.size()));
}

void ZonePhotosView::addButtonClicked() {
    if (auto delegate = delegate_.lock()) delegate->zonePhotosViewAddButtonClicked();
}

void ZonePhotosView::photoViewTapedAtIndex(long long index) {
    if (auto delegate = delegate_.lock()) delegate->zonePhotosViewTapedAtIndex(index);
}

void ZonePhotosView::photoViewLongPressedAtIndex(long long index) {
    if (auto delegate = delegate_.lock()) delegate->zonePhotosViewLongPressedAtIndex(index);
}
