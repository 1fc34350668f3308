/*
 * Lays out rows from a data source and keeps cells only for those in sight. A reload asks the
 * source and delegate for counts, heights and header views, stores a rectangle per row, and then
 * fills the visible area with cells. Cells that leave go to a queue by identifier, from which the
 * source can take them back. Loading is lazy: a layout pass or a geometry query triggers the first
 * reload, while visible-cell lookups only search what is already placed. Row paths are valid only
 * against the latest layout, so stored selections are pruned after each reload.
 */
#include "platform/ui/TableView.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/TableViewChecks.h"

namespace platform {

// The style decides the background and the default heights used when the delegate gives none.
TableView::TableView(const Rect& frame, TableViewStyle style)
    : ScrollView(frame),
      style_(style),
      headerHeight_(style == TableViewStyle::Grouped ? kGroupedHeaderHeight : kPlainHeaderHeight),
      footerHeight_(style == TableViewStyle::Grouped ? kGroupedHeaderHeight : kPlainHeaderHeight) {
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::groupTableViewBackgroundColor()
                                                        : Color::whiteColor());
    setAlwaysBounceVertical(true);
}

// Asks the new source nothing yet: the next layout or geometry query does the reload.
void TableView::setDataSource(WeakRef<TableViewDataSource> source) {
    dataSource_ = std::move(source);
    loaded_ = false;
    setNeedsLayout();
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (tableHeader_) tableHeader_->removeFromSuperview();
    tableHeader_ = std::move(view);
    if (tableHeader_) addSubview(tableHeader_);
    // The header's height shifts every row, so a loaded table is laid out again; otherwise the
    // first reload will count it.
    if (loaded_) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (tableFooter_) tableFooter_->removeFromSuperview();
    tableFooter_ = std::move(view);
    if (tableFooter_) addSubview(tableFooter_);
    if (loaded_) reloadData();
}

void TableView::registerFactory(const std::string& identifier, CellFactory factory) {
    // An empty factory is ignored and leaves an earlier one in place.
    if (factory) factories_[identifier] = std::move(factory);
}

// Takes the most recently queued cell, or else makes one with the registered factory. Null if
// there is neither, so a source that registers nothing must create its own. Only a reused cell
// gets prepareForReuse.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier) {
    auto& queue = reuse_[identifier];
    if (!queue.empty()) {
        auto cell = std::move(queue.back());
        queue.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto it = factories_.find(identifier);
    return it == factories_.end() ? nullptr : it->second(identifier);
}

// The path plays no part in the choice.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier, IndexPath) {
    return dequeueReusableCellWithIdentifier(identifier);
}

// Height of the header or footer of the section now being built. It reads the last entry of
// sections_, so it must be called from within computeGeometry, after that section's view is set. A
// delegate's height comes first, with negatives raised to 0. In the grouped style an answer of 0
// means the default height, while in the plain style 0 stays 0.
double TableView::headerHeight(long section, bool footer) {
    auto d = delegate();
    if (d) {
        auto height = footer ? d->tableView_heightForFooterInSection(*this, section)
                             : d->tableView_heightForHeaderInSection(*this, section);
        // Keeps a record of which heights the delegate was asked for in the current layout.
        heightsAsked_.push_back((footer ? "footer " : "header ") + std::to_string(section));
        if (height) {
            if (style_ == TableViewStyle::Grouped && *height == 0)
                return footer ? footerHeight_ : headerHeight_;
            return std::max(0.0, *height);
        }
    }
    if (style_ == TableViewStyle::Grouped) return footer ? footerHeight_ : headerHeight_;
    const Section& s = sections_.back();
    auto ds = dataSource();
    const bool titled = ds && (footer ? ds->tableView_titleForFooterInSection(*this, section)
                                      : ds->tableView_titleForHeaderInSection(*this, section));
    const bool hasView = footer ? static_cast<bool>(s.footerView) : static_cast<bool>(s.headerView);
    // A plain table without a delegate height gives space only to a section that has a title or a
    // view.
    return titled || hasView ? (footer ? footerHeight_ : headerHeight_) : 0;
}

// Rebuilds every rectangle from top to bottom with a running y. With no table header, a 20-point
// section header and two 44-point rows, the rows start at 20 and 64 and the footer at 108. Places
// no row cells; showVisibleCells does that afterwards.
void TableView::computeGeometry() {
    // Taken out before the list is cleared, or the old views would stay in the table with nothing
    // left to remove them.
    for (const auto& s : sections_) {
        if (s.headerView) s.headerView->removeFromSuperview();
        if (s.footerView) s.footerView->removeFromSuperview();
    }
    sections_.clear();
    heightsAsked_.clear();
    const double width = bounds().width();
    double y = 0;
    if (tableHeader_) {
        tableHeader_->setFrame({0, 0, width, tableHeader_->frame().height()});
        y = tableHeader_->frame().height();
    }
    auto ds = dataSource();
    auto d = delegate();
    // Without a source there are no sections; a negative count is treated as 0.
    const long count = ds ? std::max(0L, ds->numberOfSectionsInTableView(*this)) : 0;
    for (long s = 0; s < count; ++s) {
        // Added before its heights are asked, since headerHeight looks at the last section.
        sections_.emplace_back();
        Section& section = sections_.back();
        if (d) section.headerView = d->tableView_viewForHeaderInSection(*this, s);
        const bool headerTitled = !section.headerView;
        if (headerTitled) section.headerView = titleView(s, false);
        const double header = headerHeight(s, false);
        // A view made from a title is dropped when it has no height; one from the delegate is kept
        // even then.
        if (headerTitled && header <= 0) section.headerView = nullptr;
        section.header = {0, y, width, header};
        y += header;
        const long rows = std::max(0L, ds->tableView_numberOfRowsInSection(*this, s));
        for (long r = 0; r < rows; ++r) {
            const double height = rowHeightAt({s, r}, width);
            section.rows.push_back({0, y, width, height});
            y += height;
        }
        if (d) section.footerView = d->tableView_viewForFooterInSection(*this, s);
        const bool footerTitled = !section.footerView;
        if (footerTitled) section.footerView = titleView(s, true);
        const double footer = headerHeight(s, true);
        if (footerTitled && footer <= 0) section.footerView = nullptr;
        section.footer = {0, y, width, footer};
        y += footer;
        for (auto* v : {&section.headerView, &section.footerView}) {
            if (!*v) continue;
            (*v)->setFrame(v == &section.headerView ? section.header : section.footer);
            addSubview(*v);
        }
    }
    if (tableFooter_) {
        tableFooter_->setFrame({0, y, width, tableFooter_->frame().height()});
        y += tableFooter_->frame().height();
    }
    // The width is stored too, and layoutSubviews compares it with the bounds to notice a resize.
    setContentSize({width, y});
}

// The delegate's height replaces the table's own when it gives one. The automatic marker is tested
// before negatives are raised to 0, so it is never clamped away.
double TableView::rowHeightAt(IndexPath path, double width) {
    double height = rowHeight_;
    if (auto d = delegate()) {
        if (auto asked = d->tableView_heightForRowAtIndexPath(*this, path)) height = *asked;
        heightsAsked_.push_back("row " + path.description());
    }
    if (height != kAutomaticDimension) return std::max(0.0, height);
    // A self-sizing row: its cell, configured by the source, measures its content.
    auto ds = dataSource();
    auto cell = ds ? ds->tableView_cellForRowAtIndexPath(*this, path) : nullptr;
    // With nothing to measure, the estimate is used if positive, otherwise the default.
    if (!cell) return estimatedRowHeight_ > 0 ? estimatedRowHeight_ : kDefaultRowHeight;
    const double fitted = cell->systemLayoutSizeFittingSize({width, 0}).height;
    // The measuring cell joins the reuse queue, so if it has an identifier the source can take it
    // again for display.
    enqueue(cell);
    return std::max(0.0, fitted);
}

std::shared_ptr<View> TableView::titleView(long section, bool footer) {
    auto ds = dataSource();
    if (!ds) return nullptr;
    auto title = footer ? ds->tableView_titleForFooterInSection(*this, section)
                        : ds->tableView_titleForHeaderInSection(*this, section);
    if (!title) return nullptr;
    // Sized so the label follows the view's frame with a margin on each side.
    auto view = std::make_shared<View>(Rect(0, 0, 100, kPlainHeaderHeight));
    auto label = std::make_shared<Label>(
        Rect(TableViewCell::kMargin, 0, 100 - 2 * TableViewCell::kMargin, kPlainHeaderHeight));
    label->setText(*title);
    label->setFont(Font::systemFontOfSize(style_ == TableViewStyle::Grouped ? 13 : 15));
    label->setTextColor(style_ == TableViewStyle::Grouped ? Color::grayColor()
                                                          : Color::darkGrayColor());
    // When the view is widened from 100 to 320, the label gains the same 220 and both margins stay
    // as they were.
    label->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    view->addSubview(label);
    if (style_ == TableViewStyle::Plain) view->setBackgroundColor(Color::colorWithWhite(0.97));
    return view;
}

// Retires a cell from display and clears its selection and highlight, so the next row to use it
// starts plain. A cell with an empty identifier is never queued for reuse.
void TableView::enqueue(const std::shared_ptr<TableViewCell>& cell) {
    // In a reload the source mostly takes the cell straight back: it stays in the table until the
    // reload ends, rather than leave the window and come back, each time telling its whole tree.
    if (reloading_ > 0 && cell->superviewPointer() == this) {
        // Such a cell can be in the reuse queue and this list at once; endReload decides whether
        // it really leaves.
        leaving_.push_back(cell);
    } else {
        cell->removeFromSuperview();
    }
    cell->setSelected(false, false);
    cell->setHighlighted(false, false);
    if (!cell->reuseIdentifier().empty()) reuse_[cell->reuseIdentifier()].push_back(cell);
}

// Brings the placed cells in line with the current bounds. Cells out of sight are retired first,
// so the source can reuse them for the rows coming in during the second pass.
void TableView::showVisibleCells() {
    const Rect sight = bounds();
    auto ds = dataSource();
    for (auto it = visible_.begin(); it != visible_.end();) {
        // Validity is checked first, as a path may point past the end after the rows have changed.
        const bool keep = valid(it->first) && rectForRowAtIndexPath(it->first).intersects(sight);
        if (keep) {
            ++it;
            continue;
        }
        // The cell and its path are copied because erasing the entry destroys both, and the
        // delegate still needs them.
        auto leaving = it->second;
        const IndexPath path = it->first;
        enqueue(leaving);
        it = visible_.erase(it);
        if (auto d = delegate()) d->tableView_didEndDisplayingCell(*this, *leaving, path);
    }
    if (!ds) return;
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        const auto& rows = sections_[static_cast<std::size_t>(s)].rows;
        bool checked = false;
        for (long r = 0; r < static_cast<long>(rows.size()); ++r) {
            const IndexPath path{s, r};
            const Rect rect = rows[static_cast<std::size_t>(r)];
            if (!rect.intersects(sight)) continue;
            // The source's row count is compared once per section and pass, before the first new
            // cell is asked for. If it disagrees with the layout, placing stops there.
            if (!checked && !visible_.count(path)) {
                checked = true;
                if (!tableSourceAgrees(*this, *ds, s, static_cast<long>(rows.size()))) return;
            }
            bool coming = false;
            auto* cell = placeVisibleCell(
                *this, visible_, path, rect,
                [&] { return ds->tableView_cellForRowAtIndexPath(*this, path); }, coming,
                "A table's data source gave no cell.");
            // Cells that were already in place need no new selection state and no second display
            // call.
            if (!cell || !coming) continue;
            // A cell kept through a reload goes last, as one put back anew would.
            bringSubviewToFront(cell);
            // A reused cell was cleared on leaving, so its selection is restored from the table's
            // list.
            cell->setSelected(
                std::find(selected_.begin(), selected_.end(), path) != selected_.end(), false);
            if (auto d = delegate()) d->tableView_willDisplayCell(*this, *cell, path);
        }
    }
}

// Fetches everything again: retires all cells, rebuilds the layout, drops selected paths that no
// longer exist, then places cells. The delegate gets no end-of-display calls for cells retired
// here.
void TableView::reloadData() {
    ++reloadCount_;
    hideDeleteConfirmation();
    beginReload();
    for (auto& [path, cell] : visible_) enqueue(cell);
    visible_.clear();
    // Set before the layout is built, so a source or delegate that queries the table during it
    // does not start another reload.
    loaded_ = true;
    computeGeometry();
    std::erase_if(selected_, [this](const IndexPath& p) { return !valid(p); });
    showVisibleCells();
    endReload();
}

// Replaces the cells of the listed rows, but lays out the whole table again, since their heights
// may have changed.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    beginReload();
    for (const auto& path : paths) {
        auto it = visible_.find(path);
        // A row without a visible cell needs no work; its cell is asked for when it comes into
        // sight.
        if (it == visible_.end()) continue;
        enqueue(it->second);
        visible_.erase(it);
    }
    computeGeometry();
    showVisibleCells();
    endReload();
}

void TableView::beginReload() {
    // A counter, because a reload can start inside another one.
    ++reloading_;
}

void TableView::endReload() {
    // Only the outermost reload removes cells.
    if (--reloading_ > 0) return;
    // The list is emptied first, so removals that call back into the table cannot change it during
    // the loop.
    const auto leaving = std::exchange(leaving_, {});
    for (const auto& cell : leaving) {
        // A cell the source took back is visible again and keeps its place in the table.
        if (!visiblePathOf(visible_, *cell)) cell->removeFromSuperview();
    }
}

// Only visible rows are listed; the layout of the whole table is redone anyway, which covers the
// rest.
void TableView::reloadSections(const std::vector<long>& sections, TableViewRowAnimation a) {
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visible_) {
        if (std::find(sections.begin(), sections.end(), path.section) != sections.end())
            paths.push_back(path);
    }
    reloadRowsAtIndexPaths(paths, a);
}

void TableView::endUpdates() {
    // Nested batches apply once, at the outermost end. An end without a matching begin is ignored.
    if (updating_ > 0 && --updating_ == 0) applyUpdate();
}

long TableView::numberOfSections() {
    if (!loaded_) reloadData();
    return static_cast<long>(sections_.size());
}

long TableView::numberOfRowsInSection(long section) {
    if (!loaded_) reloadData();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
    return static_cast<long>(sections_[static_cast<std::size_t>(section)].rows.size());
}

bool TableView::valid(IndexPath path) const {
    return path.section >= 0 && path.section < static_cast<long>(sections_.size()) &&
           path.row >= 0 &&
           path.row <
               static_cast<long>(sections_[static_cast<std::size_t>(path.section)].rows.size());
}

// Loads the table first if needed, then gives an empty rectangle for a path that does not exist.
Rect TableView::rectForRowAtIndexPath(IndexPath path) {
    if (!loaded_) reloadData();
    if (!valid(path)) return {};
    return sections_[static_cast<std::size_t>(path.section)]
        .rows[static_cast<std::size_t>(path.row)];
}

Rect TableView::rectForHeaderInSection(long section) {
    if (!loaded_) reloadData();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return {};
    return sections_[static_cast<std::size_t>(section)].header;
}

// Searches row by row from the top; a point on a header, on a footer or outside the rows gives
// none.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point point) {
    if (!loaded_) reloadData();
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        const auto& rows = sections_[static_cast<std::size_t>(s)].rows;
        for (long r = 0; r < static_cast<long>(rows.size()); ++r) {
            if (rows[static_cast<std::size_t>(r)].contains(point)) return IndexPath{s, r};
        }
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
    return visiblePathOf(visible_, cell);
}

// Finds visible cells only and never asks the source, so null can also mean that the row is out of
// sight.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(IndexPath path) const {
    return visibleCellAt(visible_, path);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    return visibleCellsOf(visible_);
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    return visiblePathsOf(visible_);
}

void TableView::scrollToRowAtIndexPath(IndexPath path, TableViewScrollPosition position,
                                       bool animated) {
    // Asked before the validity check because it may load the table, and no path is valid until
    // then.
    const Rect row = rectForRowAtIndexPath(path);
    if (!valid(path)) return;
    const double height = bounds().height();
    double y = contentOffset().y;
    switch (position) {
        case TableViewScrollPosition::Top:
            y = row.minY();
            break;
        case TableViewScrollPosition::Middle:
            y = row.midY() - height / 2;
            break;
        case TableViewScrollPosition::Bottom:
            y = row.maxY() - height;
            break;
        case TableViewScrollPosition::None:
            // Moves only as far as needed: in a view 400 high at offset 100, a row from 480 to 524
            // scrolls to 124, and one from 50 to 94 scrolls to 50.
            if (row.minY() < y) y = row.minY();
            if (row.maxY() > y + height) y = row.maxY() - height;
            break;
    }
    const double lowest = -contentInset().top;
    // Content shorter than the view would give a highest offset below the lowest, and std::clamp
    // needs them in order. With no insets, 300 of content in a 400 view gives 0 instead of -100.
    const double highest = std::max(lowest, contentSize().height - height + contentInset().bottom);
    ScrollView::setContentOffset({contentOffset().x, std::clamp(y, lowest, highest)}, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    // The list is in order of selection, so the topmost row is searched for.
    return *std::min_element(selected_.begin(), selected_.end());
}

// Selection by code: the delegate is not told, unlike in selectRowByUser. Without multiple
// selection the other rows are cleared first. Position None means no scrolling at all here.
void TableView::selectRowAtIndexPath(IndexPath path, bool animated,
                                     TableViewScrollPosition position) {
    if (!loaded_) reloadData();
    if (!valid(path)) return;
    if (!allowsMultiple_) {
        for (const auto& other : selected_) {
            if (auto cell = cellForRowAtIndexPath(other)) cell->setSelected(false, animated);
        }
        selected_.clear();
    }
    // Each path is stored once, so a single erase is enough to deselect it.
    if (std::find(selected_.begin(), selected_.end(), path) == selected_.end())
        selected_.push_back(path);
    if (auto cell = cellForRowAtIndexPath(path)) cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None) scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool animated) {
    std::erase(selected_, path);
    if (auto cell = cellForRowAtIndexPath(path)) cell->setSelected(false, animated);
}

// Handles a tap and returns whether it was used. With multiple selection a tap on a selected row
// deselects it; otherwise the other rows are deselected, and the delegate is told of each, before
// the tapped row is selected.
bool TableView::selectRowByUser(const TableViewCell& cell) {
    // A tap while a delete button shows only hides it.
    if (swiped_) {
        hideDeleteConfirmation();
        return true;
    }
    if (!allowsSelection_) return false;
    const auto path = indexPathForCell(cell);
    if (!path) return false;
    // Keeps the table alive while the delegate is called.
    auto keep = sharedFrom(this);
    auto d = delegate();
    const bool wasSelected =
        std::find(selected_.begin(), selected_.end(), *path) != selected_.end();
    if (allowsMultiple_ && wasSelected) {
        deselectRowAtIndexPath(*path, false);
        if (d) d->tableView_didDeselectRowAtIndexPath(*this, *path);
        return true;
    }
    if (!allowsMultiple_) {
        // Iterates over a copy because deselecting erases from the selected list.
        for (const auto previous : std::vector<IndexPath>(selected_)) {
            if (previous == *path) continue;
            deselectRowAtIndexPath(previous, false);
            if (d) d->tableView_didDeselectRowAtIndexPath(*this, previous);
        }
    }
    // Looked up again, as the delegate calls above may have changed which cell shows this row. The
    // highlight goes on and straight off, as a touch would do.
    if (auto shown = cellForRowAtIndexPath(*path)) {
        shown->setHighlighted(true, false);
        shown->setHighlighted(false, false);
    }
    selectRowAtIndexPath(*path, false, TableViewScrollPosition::None);
    if (d) d->tableView_didSelectRowAtIndexPath(*this, *path);
    return true;
}

void TableView::contentOffsetDidChange() {
    // Scrolling before the first load places nothing; the first layout does it.
    if (loaded_) showVisibleCells();
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    if (!loaded_) {
        reloadData();
        // The reload has already placed the visible cells.
        return;
    }
    // A new width lays the rows out again (and asks their heights again), as on the platform.
    if (contentSize().width != bounds().width()) computeGeometry();
    showVisibleCells();
}

}  // namespace platform
