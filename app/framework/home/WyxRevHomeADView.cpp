#include "app/framework/home/WyxRevHomeADView.h"

#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"

WyxRevHomeADView::WyxRevHomeADView() : WyxRevHomeADView(platform::Rect{}) {}

WyxRevHomeADView::WyxRevHomeADView(const platform::Rect& frame) : platform::View(frame) {}

WyxRevHomeADView::~WyxRevHomeADView() = default;

void WyxRevHomeADView::setPhotos(Photos photos) {
    photos_ = std::move(photos);
}

std::shared_ptr<platform::CollectionView> WyxRevHomeADView::collectionView() const {
    return collectionView_.lock();
}

std::shared_ptr<platform::PageControl> WyxRevHomeADView::pageControl() const {
    return pageControl_.lock();
}

std::shared_ptr<platform::Timer> WyxRevHomeADView::timer() const {
    return timer_.lock();
}

void WyxRevHomeADView::addTimer() {}

void WyxRevHomeADView::nextPage() {}

std::optional<platform::Size> WyxRevHomeADView::collectionView_layout_sizeForItemAtIndexPath(
    platform::CollectionView&, platform::CollectionViewLayout&, platform::IndexPath) {
    return std::nullopt;
}

long WyxRevHomeADView::collectionView_numberOfItemsInSection(platform::CollectionView&, long) {
    return 0;
}

std::shared_ptr<platform::CollectionViewCell>
WyxRevHomeADView::collectionView_cellForItemAtIndexPath(platform::CollectionView&,
                                                        platform::IndexPath) {
    return nullptr;
}

void WyxRevHomeADView::collectionView_didSelectItemAtIndexPath(platform::CollectionView&,
                                                               platform::IndexPath) {}

void WyxRevHomeADView::scrollViewDidScroll(platform::ScrollView&) {}

void WyxRevHomeADView::scrollViewDidEndDecelerating(platform::ScrollView&) {}

void WyxRevHomeADView::scrollViewWillBeginDragging(platform::ScrollView&) {}
