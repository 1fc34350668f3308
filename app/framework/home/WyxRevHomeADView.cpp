#include "app/framework/home/WyxRevHomeADView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/home/WyxRevHomeADCollectionViewCell.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/session/helpers/NSTimer_Extension.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/PageControl.h"

namespace {

using platform::CollectionViewScrollPosition;
using platform::IndexPath;

// A length cut to a whole number the way an integer cast does, with values no integer holds
// (not finite, or too large) read as 0.
long truncated(double value) {
    constexpr double kLimit = static_cast<double>(std::numeric_limits<long>::max() / 2);
    if (!std::isfinite(value) || std::fabs(value) >= kLimit) return 0;
    return static_cast<long>(value);
}

}  // namespace

WyxRevHomeADView::WyxRevHomeADView() : WyxRevHomeADView(platform::Rect{}) {}

WyxRevHomeADView::WyxRevHomeADView(const platform::Rect& frame) : platform::View(frame) {
    auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);

    auto collection = std::make_shared<platform::CollectionView>(platform::Rect{}, layout);
    collection->setBackgroundColor(TemplateStatusViews::pageBackground());
    collection->setShowsHorizontalScrollIndicator(false);
    collection->setPagingEnabled(true);
    collection->setDataSource(platform::WeakRef<platform::CollectionViewDataSource>(this));
    collection->setDelegate(platform::WeakRef<platform::CollectionViewDelegate>(this));
    collection->registerClass<WyxRevHomeADCollectionViewCell>(
        WyxRevHomeADCollectionViewCell::kReuseIdentifier);
    addSubview(collection);
    collection->mas_makeConstraints(
        [this](platform::ConstraintMaker& make) { make.edges().equalTo(this); });
    collectionView_ = collection;

    auto dots = std::make_shared<platform::PageControl>();
    dots->setEnabled(false);
    dots->setPageIndicatorTintColor(platform::Color::lightGrayColor());
    dots->setCurrentPageIndicatorTintColor(platform::Color::whiteColor());
    dots->setNumberOfPages(0);
    dots->setHidesForSinglePage(true);
    addSubview(dots);
    dots->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.centerX().equalTo(this);
        make.bottom().equalTo(this).offset(-5);
        make.left().equalTo(this);
        make.right().equalTo(this);
        make.height().equalTo(20);
    });
    pageControl_ = dots;
}

WyxRevHomeADView::~WyxRevHomeADView() = default;

void WyxRevHomeADView::setPhotos(Photos photos) {
    photos_ = std::move(photos);
    if (auto collection = collectionView()) {
        collection->reloadData();
        // Every list starts from its first item, whatever the strip showed before.
        collection->setContentOffset(collection->minimumContentOffset());
    }
    if (auto dots = pageControl()) {
        dots->setNumberOfPages(static_cast<long>(photos_.size()));
        dots->setCurrentPage(0);
    }
    addTimer();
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

void WyxRevHomeADView::stopTimer() {
    if (auto running = timer()) running->invalidate();
    timer_.reset();
}

void WyxRevHomeADView::addTimer() {
    stopTimer();
    // The timer holds the banner weakly: a banner that goes away stops it at its next fire.
    timer_ = NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
        kStepInterval, platform::sharedFrom(this),
        [](WyxRevHomeADView& banner, platform::Timer&) { banner.nextPage(); }, {}, true);
}

void WyxRevHomeADView::nextPage() {
    const long n = static_cast<long>(photos_.size());
    auto collection = collectionView();
    if (n < 2 || !collection) return;
    const auto visible = collection->indexPathsForVisibleItems();
    // A strip with nothing in sight (no size yet) has no place to step on from.
    if (visible.empty()) return;
    long current = visible.back().row;
    // After n × 3000 seconds without a hand or a new list the next item would lie past the
    // end. The strip then jumps, unseen, to the item of the same picture in the first copy
    // range and steps on from there, so it never scrolls out of range and keeps going.
    if (current + 1 >= itemCount()) {
        current %= n;
        collection->scrollToItemAtIndexPath(IndexPath::indexPathForItem(current, 0),
                                            CollectionViewScrollPosition::Left, false);
    }
    collection->scrollToItemAtIndexPath(IndexPath::indexPathForItem(current + 1, 0),
                                        CollectionViewScrollPosition::Left, true);
}

long WyxRevHomeADView::itemCount() const {
    const long n = static_cast<long>(photos_.size());
    return n == 1 ? 1 : n * kCopies;
}

std::optional<platform::Size> WyxRevHomeADView::collectionView_layout_sizeForItemAtIndexPath(
    platform::CollectionView& collection, platform::CollectionViewLayout&, platform::IndexPath) {
    return collection.frame().size;
}

long WyxRevHomeADView::collectionView_numberOfItemsInSection(platform::CollectionView&, long) {
    return itemCount();
}

std::shared_ptr<platform::CollectionViewCell>
WyxRevHomeADView::collectionView_cellForItemAtIndexPath(platform::CollectionView& collection,
                                                        platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxRevHomeADCollectionViewCell>(
        collection.dequeueReusableCellWithReuseIdentifier(
            WyxRevHomeADCollectionViewCell::kReuseIdentifier, path));
    if (!cell || photos_.empty()) return cell;
    const auto& photo = photos_[static_cast<std::size_t>(path.row) % photos_.size()];
    // An address that is not text loads nothing; the cell keeps its empty picture.
    if (photo && photo->imgUrl().is_string()) cell->setIconURL(photo->imgUrl().get<std::string>());
    return cell;
}

void WyxRevHomeADView::collectionView_didSelectItemAtIndexPath(platform::CollectionView&,
                                                               platform::IndexPath path) {
    if (!selectBlock_ || photos_.empty()) return;
    const auto block = selectBlock_;
    block(path.row % static_cast<long>(photos_.size()));
}

void WyxRevHomeADView::scrollViewDidScroll(platform::ScrollView& scrollView) {
    auto dots = pageControl();
    if (!dots) return;
    const long n = static_cast<long>(photos_.size());
    const long width = truncated(scrollView.frame().width());
    // A bounce before the first item reads as the first page.
    const long x = std::max(0L, truncated(scrollView.contentOffset().x));
    dots->setCurrentPage(width <= 0 || n == 0 ? 0 : x / width % n);
}

void WyxRevHomeADView::scrollViewDidEndDecelerating(platform::ScrollView&) {
    addTimer();
}

void WyxRevHomeADView::scrollViewWillBeginDragging(platform::ScrollView&) {
    stopTimer();
}

void WyxRevHomeADView::scrollViewDidEndDragging(platform::ScrollView&, bool decelerate) {
    if (!decelerate) addTimer();
}
