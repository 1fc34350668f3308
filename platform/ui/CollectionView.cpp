/*
 * Shows the items of a layout as cells, creating them only for what is in sight. reloadData takes
 * all frames and the content size from the layout; showVisibleCells then compares those frames
 * with the bounds, sends cells out of sight to the reuse queues and asks the data source for the
 * ones coming in. Scrolling repeats only the second step, while a new data source or a changed
 * size leads to a full reload. Selection is kept as index paths, apart from the cells, so it
 * survives recycling.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

#include "platform/ui/Application.h"

namespace platform {

// A null layout is replaced by a default one, so layout_ can be used without a check.
CollectionView::CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : ScrollView(frame),
      layout_(layout ? std::move(layout) : std::make_shared<CollectionViewLayout>()) {
    setBackgroundColor(Color::blackColor());
}

void CollectionView::setDataSource(WeakRef<CollectionViewDataSource> source) {
    dataSource_ = std::move(source);
    // Nothing is asked of the new source yet: the reload happens at the next layout or the first
    // question about sections, items or frames. Until then the old cells stay.
    loaded_ = false;
    setNeedsLayout();
}

void CollectionView::registerFactory(const std::string& identifier, CellFactory factory) {
    // An empty factory is ignored and leaves an earlier registration in place.
    if (factory) factories_[identifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCellWithReuseIdentifier(
    const std::string& identifier, IndexPath) {
    auto& queue = reuse_[identifier];
    if (!queue.empty()) {
        auto cell = std::move(queue.back());
        queue.pop_back();
        // Only recycled cells are told to prepare; a cell fresh from its factory is not.
        cell->prepareForReuse();
        return cell;
    }
    auto it = factories_.find(identifier);
    if (it == factories_.end()) return nullptr;
    auto cell = it->second();
    // The identifier is stamped on here so that enqueue can later find the right queue. A cell
    // without one is not kept for reuse.
    if (cell) cell->reuseIdentifier_ = identifier;
    return cell;
}

void CollectionView::enqueue(const std::shared_ptr<CollectionViewCell>& cell) {
    cell->removeFromSuperview();
    // The flags are cleared so that a recycled cell does not show the state of its former item;
    // showVisibleCells sets the selection again.
    cell->setSelected(false);
    cell->setHighlighted(false);
    if (!cell->reuseIdentifier().empty()) reuse_[cell->reuseIdentifier()].push_back(cell);
}

void CollectionView::reloadData() {
    for (auto& [path, cell] : visible_) enqueue(cell);
    visible_.clear();
    // Set before the layout is asked, so that a question such as numberOfSections during
    // layoutItems is answered from items_ instead of starting another reload.
    loaded_ = true;
    auto result = layout_->layoutItems(*this);
    items_ = std::move(result.sections);
    laidOutFor_ = bounds().size;
    setContentSize(result.contentSize);
    // Selected paths that no longer exist are dropped. Those still valid stay selected by
    // position, even if another item is there now.
    std::erase_if(selected_, [this](const IndexPath& p) { return !valid(p); });
    showVisibleCells();
}

bool CollectionView::valid(IndexPath path) const {
    // The section is checked before it is used as an index, and negative values are refused before
    // the cast to unsigned.
    return path.section >= 0 && path.section < static_cast<long>(items_.size()) && path.row >= 0 &&
           path.row < static_cast<long>(items_[static_cast<std::size_t>(path.section)].size());
}

long CollectionView::numberOfSections() {
    if (!loaded_) reloadData();
    return static_cast<long>(items_.size());
}

long CollectionView::numberOfItemsInSection(long section) {
    if (!loaded_) reloadData();
    if (section < 0 || section >= static_cast<long>(items_.size())) return 0;
    return static_cast<long>(items_[static_cast<std::size_t>(section)].size());
}

std::optional<Rect> CollectionView::frameForItemAtIndexPath(IndexPath path) {
    if (!loaded_) reloadData();
    if (!valid(path)) return std::nullopt;
    return items_[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
}

void CollectionView::showVisibleCells() {
    const Rect sight = bounds();
    // Cells out of sight are queued first, so the second pass can reuse them at once. Callers come
    // here with loaded_ set, so looking up a frame does not start a reload that would clear the
    // map being walked. valid guards the dereference, since an unknown path has no frame.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (valid(it->first) && frameForItemAtIndexPath(it->first)->intersects(sight)) {
            ++it;
            continue;
        }
        enqueue(it->second);
        it = visible_.erase(it);
    }
    auto ds = dataSource();
    if (!ds) return;
    for (long s = 0; s < static_cast<long>(items_.size()); ++s) {
        const auto& frames = items_[static_cast<std::size_t>(s)];
        for (long i = 0; i < static_cast<long>(frames.size()); ++i) {
            const Rect rect = frames[static_cast<std::size_t>(i)];
            if (!rect.intersects(sight)) continue;
            const IndexPath path{s, i};
            bool coming = false;
            auto* cell = placeVisibleCell(
                *this, visible_, path, rect,
                [&] { return ds->collectionView_cellForItemAtIndexPath(*this, path); }, coming,
                "A collection's data source gave no cell.");
            // Cells already on show keep their state; only one just coming in gets its selection
            // and is announced to the delegate.
            if (!cell || !coming) continue;
            cell->setSelected(std::find(selected_.begin(), selected_.end(), path) !=
                              selected_.end());
            if (auto d = delegate()) d->collectionView_willDisplayCell(*this, *cell, path);
        }
    }
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(IndexPath path) const {
    return visibleCellAt(visible_, path);
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    return visibleCellsOf(visible_);
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return visiblePathsOf(visible_);
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell& cell) const {
    return visiblePathOf(visible_, cell);
}

void CollectionView::scrollToItemAtIndexPath(IndexPath path, CollectionViewScrollPosition position,
                                             bool animated) {
    const auto frame = frameForItemAtIndexPath(path);
    // An item that is not there moves nothing (the platform stops the application).
    if (!frame) return;
    const Size view = bounds().size;
    Point to = contentOffset();
    // Each position changes one axis and leaves the other where it is. For an item from 200 to 260
    // in a view 100 wide, Left gives 200, CenteredHorizontally 180 and Right 160.
    switch (position) {
        case CollectionViewScrollPosition::Left:
            to.x = frame->minX();
            break;
        case CollectionViewScrollPosition::CenteredHorizontally:
            to.x = frame->midX() - view.width / 2;
            break;
        case CollectionViewScrollPosition::Right:
            to.x = frame->maxX() - view.width;
            break;
        case CollectionViewScrollPosition::Top:
            to.y = frame->minY();
            break;
        case CollectionViewScrollPosition::CenteredVertically:
            to.y = frame->midY() - view.height / 2;
            break;
        case CollectionViewScrollPosition::Bottom:
            to.y = frame->maxY() - view.height;
            break;
        case CollectionViewScrollPosition::None:
            break;
    }
    const Point lowest = minimumContentOffset();
    const Point highest = maximumContentOffset();
    // The clamp keeps the view within its scroll range: if the highest x is 160, Left in the
    // example above also ends at 160.
    setContentOffset({std::clamp(to.x, lowest.x, highest.x), std::clamp(to.y, lowest.y, highest.y)},
                     animated);
}

bool CollectionView::selectItemByUser(const CollectionViewCell& cell) {
    if (!allowsSelection_) return false;
    const auto path = indexPathForCell(cell);
    if (!path) return false;
    // Holds the view alive in case the delegate drops the last reference to it during the
    // callback.
    auto keep = sharedFrom(this);
    // Only cells on show need clearing, as enqueue has already cleared the others. Tapping the
    // selected item again selects it anew and tells the delegate once more.
    for (const auto& other : selected_) {
        if (auto shown = cellForItemAtIndexPath(other)) shown->setSelected(false);
    }
    selected_ = {*path};
    if (auto shown = cellForItemAtIndexPath(*path)) shown->setSelected(true);
    if (auto d = delegate()) d->collectionView_didSelectItemAtIndexPath(*this, *path);
    return true;
}

void CollectionView::contentOffsetDidChange() {
    // Before the first load there are no frames to compare; layoutSubviews will load them.
    if (loaded_) showVisibleCells();
}

void CollectionView::layoutSubviews() {
    ScrollView::layoutSubviews();
    // A new size lays the items out again (an item size may follow the view's).
    if (!loaded_ || laidOutFor_ != bounds().size) {
        // reloadData records the size in laidOutFor_, which stops the next layout from reloading
        // again, and it shows the cells itself, hence the return.
        reloadData();
        return;
    }
    showVisibleCells();
}

}  // namespace platform
