/*
 * Lays out photos as a horizontal strip of thumbnails and forwards their touches to a delegate.
 * photos_ and photoViews_ run in parallel: position k in one belongs to position k in the other,
 * and the photo's index is k as well. Adding appends to both lists, while removing erases from
 * both and then renumbers and moves what follows. Touches rely on that numbering, since a
 * thumbnail reports its photo's index.
 */
#include "app/composer/photos/KibPhotosView.h"

#include "app/composer/model/KibPhoto.h"

namespace {

constexpr double kPageWidth = KibPhotosView::kThumbnailSide * KibPhotosView::kPerPage;
constexpr double kAddDuration = 0.45;
constexpr double kReplaceDuration = 0.25;

}  // namespace

KibPhotosView::KibPhotosView(const platform::Rect& frame)
    : View(frame), scrollView_(std::make_shared<platform::ScrollView>(bounds())) {
    scrollView_->setPagingEnabled(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(true);
    addSubview(scrollView_);
}

// Position kPerPage + 1 is page 1, column 1, so x is kPageWidth + kThumbnailSide. A page is
// exactly kPerPage thumbnails wide, so the strip runs on without gaps.
platform::Rect KibPhotosView::frameOfThumbnail(std::size_t position) {
    const auto page = static_cast<double>(position / kPerPage);
    const auto column = static_cast<double>(position % kPerPage);
    return {kPageWidth * page + kThumbnailSide * column, 0, kThumbnailSide, kThumbnailSide};
}

void KibPhotosView::updateContentSize() {
    // Rounds up: kPerPage thumbnails need one page, one more needs two, and none need zero.
    const auto pages = static_cast<double>((photoViews_.size() + kPerPage - 1) / kPerPage);
    const platform::Size size = scrollView_->bounds().size;
    scrollView_->setContentSize({size.width * pages, size.height});
}

void KibPhotosView::addPhoto(std::shared_ptr<KibPhoto> photo) {
    if (!photo) return;
    // Taken before anything is appended, so it is the position of the new thumbnail.
    const std::size_t n = photoViews_.size();
    photo->setIndex(static_cast<long long>(photos_.size()));
    photos_.push_back(photo);
    auto view = std::make_shared<KibPhotoView>(frameOfThumbnail(n), photo,
                                               platform::WeakRef<KibPhotoViewDelegate>(this));
    scrollView_->addSubview(view);
    auto scroll = scrollView_;
    // Scrolls to the start of the page holding the new thumbnail, not to the thumbnail itself.
    const double x = kPageWidth * static_cast<double>(n / kPerPage);
    // The block captures the scroller and the offset rather than this, so it does not depend on
    // the strip staying alive.
    View::animateWithDuration(kAddDuration, [scroll, x] { scroll->setContentOffset({x, 0}); });
    photoViews_.push_back(view);
    updateContentSize();
    setHidden(false);
}

void KibPhotosView::removePhotoAtIndex(long long index) {
    // An index outside either list is ignored, which keeps both erase calls below in range.
    if (index < 0 || static_cast<std::size_t>(index) >= photos_.size() ||
        static_cast<std::size_t>(index) >= photoViews_.size())
        return;
    const auto at = static_cast<std::size_t>(index);
    photos_.erase(photos_.begin() + static_cast<std::ptrdiff_t>(at));
    photoViews_[at]->removeFromSuperview();
    photoViews_.erase(photoViews_.begin() + static_cast<std::ptrdiff_t>(at));
    // Later photos have shifted down by one: after removing 1 of 0 to 3, the old 2 and 3 become 1
    // and 2. Removing the last one moves nothing and only updates the content size.
    reloadPhotosFromIndex(index);
}

void KibPhotosView::reloadPhotosFromIndex(long long index) {
    // A negative index means the whole strip.
    const std::size_t from = index < 0 ? 0 : static_cast<std::size_t>(index);
    View::animateWithDuration(kReplaceDuration, [this, from] {
        for (std::size_t k = from; k < photos_.size() && k < photoViews_.size(); ++k) {
            // Must change along with the frame, or a tap would report the position held before the
            // removal.
            photos_[k]->setIndex(static_cast<long long>(k));
            photoViews_[k]->setFrame(frameOfThumbnail(k));
        }
    });
    updateContentSize();
}

void KibPhotosView::removeAllPhotos() {
    // The scroller holds the thumbnails too, so clearing the list alone would leave them on
    // screen.
    for (const auto& view : photoViews_) view->removeFromSuperview();
    photoViews_.clear();
    photos_.clear();
}

void KibPhotosView::photoViewTapedAtIndex(long long index) {
    // Without a living delegate the touch is dropped.
    if (auto owner = delegate_.lock()) owner->photosViewTapedAtIndex(index);
}

void KibPhotosView::photoViewLongPressedAtIndex(long long index) {
    if (auto owner = delegate_.lock()) owner->photosViewLongPressedAtIndex(index);
}
