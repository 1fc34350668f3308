/*
 * Runs a horizontal strip of advertisements inside a table cell, with page dots kept in step and a
 * repeating timer that turns the pages. The item count, the item contents, the number of dots and
 * the timer's step all read the same list, so replacing the list updates the dots and reloads the
 * strip together. Scrolling reports back to the cell, which works out the current dot from the
 * offset. The strip and the dots belong to the view tree and are held here weakly, so each use
 * locks them first.
 */
#include "app/community/circle/views/WyxCircleADCell.h"

#include <cmath>

#include "app/community/circle/views/WyxCircleADCollectionViewCell.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/session/helpers/NSTimer_Extension.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/PageControl.h"

using platform::IndexPath;

WyxCircleADCell::WyxCircleADCell(std::string reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    // Set before the strip is made, because the strip takes its starting frame from the content
    // view's bounds; the edge constraints below then keep it at the content view's size.
    setFrame(platform::Rect(0, 0, 375, kHeight));
    const auto& content = contentView();
    auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
    layout->setScrollDirection(platform::CollectionViewScrollDirection::Horizontal);
    // With no spacing, and items as large as the content view, one item is exactly one page. Both
    // the paging and the division in scrollViewDidScroll() depend on that.
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    auto strip = std::make_shared<platform::CollectionView>(content->bounds(), layout);
    strip->setBackgroundColor(TemplateStatusViews::pageBackground());
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setPagingEnabled(true);
    // Both references are weak because the cell owns the strip through its content view; strong
    // ones would form a cycle and keep the cell alive.
    strip->setDataSource(platform::WeakRef<platform::CollectionViewDataSource>(this));
    strip->setDelegate(platform::WeakRef<platform::CollectionViewDelegate>(this));
    strip->registerFactory(WyxCircleADCollectionViewCell::kClassName,
                           &WyxCircleADCollectionViewCell::fromLayout);
    content->addSubview(strip);
    strip->mas_makeConstraints(
        [&](platform::ConstraintMaker& make) { make.edges().equalTo(content); });
    collectionView_ = strip;

    auto dots = std::make_shared<platform::PageControl>();
    dots->setHidesForSinglePage(false);
    // The dots lie over the foot of the strip, so with interaction off they do not take the
    // touches meant for the advertisement below.
    dots->setUserInteractionEnabled(false);
    dots->setPageIndicatorTintColor(platform::Color::whiteColor());
    dots->setCurrentPageIndicatorTintColor(platform::Color::colorWithRed(0.122, 0.612, 0.851));
    dots->setNumberOfPages(0);
    content->addSubview(dots);
    dots->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.centerX().equalTo(content);
        make.left().equalTo(content);
        make.right().equalTo(content);
        make.height().equalTo(20);
        // The offset is negative to move the dots up: in a cell 180 points high they take the band
        // from 155 to 175.
        make.bottom().equalTo(content).offset(-5);
    });
    pageControl_ = dots;
}

WyxCircleADCell::~WyxCircleADCell() {
    invalidateTimer();
}

// The timer starts here and not in the constructor because addTimer() asks for a shared pointer to
// the cell, and no shared owner exists yet while the constructor runs.
void WyxCircleADCell::didCreate() {
    TableViewCell::didCreate();
    addTimer();
}

std::shared_ptr<platform::CollectionView> WyxCircleADCell::collectionView() const {
    return collectionView_.lock();
}

std::shared_ptr<platform::PageControl> WyxCircleADCell::pageControl() const {
    return pageControl_.lock();
}

// The list is replaced before the reload, since the reload reads its count and items through the
// data source methods below. The timer is left as it is; an empty list gives no dots and makes
// nextPage() return at once.
void WyxCircleADCell::setAdList(Items list) {
    adList_ = std::move(list);
    if (auto dots = pageControl()) dots->setNumberOfPages(static_cast<long>(adList_.size()));
    if (auto strip = collectionView()) strip->reloadData();
}

// Stops the old timer first, so repeated calls leave one timer running and begin the three-second
// wait again.
void WyxCircleADCell::addTimer() {
    invalidateTimer();
    // The timer holds the cell weakly, so a cell whose owner forgot to stop it still goes.
    timer_ = NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
        kInterval, platform::sharedFrom(this),
        [](WyxCircleADCell& cell, platform::Timer&) { cell.nextPage(); }, {}, true);
}

void WyxCircleADCell::invalidateTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

// With three advertisements the rows go 0, 1, 2 with animation, then back to 0 without it, so the
// strip is not seen running backwards through every page. With a single one, last is 0 and each
// step simply goes to row 0 again.
void WyxCircleADCell::nextPage() {
    auto strip = collectionView();
    if (!strip || adList_.empty()) return;
    const auto visible = strip->indexPathsForVisibleItems();
    // When nothing is visible yet the step counts from row 0, so it goes to row 1 if there is one.
    const long index = visible.empty() ? 0 : visible.back().row;
    const long last = static_cast<long>(adList_.size()) - 1;
    if (index < last) {
        strip->scrollToItemAtIndexPath(IndexPath::indexPathForItem(index + 1, 0),
                                       platform::CollectionViewScrollPosition::Left, true);
    } else {
        strip->scrollToItemAtIndexPath(IndexPath::indexPathForItem(0, 0),
                                       platform::CollectionViewScrollPosition::Left, false);
    }
}

// Reads the bounds at the time of asking, so the pages follow the cell's real width and not the
// 375 points it was made with.
std::optional<platform::Size> WyxCircleADCell::collectionView_layout_sizeForItemAtIndexPath(
    platform::CollectionView&, platform::CollectionViewLayout&, platform::IndexPath) {
    return contentView()->bounds().size;
}

long WyxCircleADCell::collectionView_numberOfItemsInSection(platform::CollectionView&, long) {
    return static_cast<long>(adList_.size());
}

std::shared_ptr<platform::CollectionViewCell>
WyxCircleADCell::collectionView_cellForItemAtIndexPath(platform::CollectionView& collection,
                                                       platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxCircleADCollectionViewCell>(
        collection.dequeueReusableCellWithReuseIdentifier(WyxCircleADCollectionViewCell::kClassName,
                                                          path));
    // A row outside the current list still gets the dequeued cell, only without a new model.
    if (cell && path.row >= 0 && path.row < static_cast<long>(adList_.size()))
        cell->setModel(adList_[static_cast<std::size_t>(path.row)]);
    return cell;
}

void WyxCircleADCell::collectionView_didSelectItemAtIndexPath(platform::CollectionView&,
                                                              platform::IndexPath path) {
    if (!selectBlock_) return;
    // Runs a copy, so the block may call setSelectBlock() without destroying the function that is
    // still running.
    const auto block = selectBlock_;
    block(path.row);
}

void WyxCircleADCell::scrollViewDidScroll(platform::ScrollView& scrollView) {
    auto dots = pageControl();
    const double width = scrollView.frame().width();
    if (!dots || width <= 0) return;
    // Cutting off the fraction moves the dot forward only when the next page is fully reached: at
    // a width of 375, offset 749 still gives page 1 and 750 gives page 2.
    const double page = std::trunc(scrollView.contentOffset().x / width);
    // The check comes before the cast because converting NaN or infinity to an integer is
    // undefined behaviour.
    dots->setCurrentPage(std::isfinite(page) ? static_cast<long>(page) : 0);
}

void WyxCircleADCell::scrollViewWillBeginDragging(platform::ScrollView&) {
    invalidateTimer();
}

void WyxCircleADCell::scrollViewDidEndDecelerating(platform::ScrollView&) {
    addTimer();
}
