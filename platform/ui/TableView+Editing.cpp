/*
 * Handles the table's row deletion by swipe, its batched inserts and deletes, and its section
 * index. Each insert or delete first moves the selected paths to their new places, then reloads at
 * once or, inside a batch, when the outermost batch ends. The row count before the first edit plus
 * the sum of the changes gives the count the source is expected to report after the reload. At
 * most one row shows a delete button at a time, and edits to rows or sections hide it.
 */
#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewChecks.h"

namespace platform {

// Rows cannot be swiped while editing, so a delete button already showing is taken away on entry.
// The animation flag is ignored.
void TableView::setEditing(bool editing, bool) {
    editing_ = editing;
    if (editing) hideDeleteConfirmation();
}

// Shows the delete button on a row and returns true, or returns false if the row may not be
// swiped. The row must have a visible cell, the source must allow editing, and a delegate, if set,
// must give the Delete style.
bool TableView::swipeRowByUser(IndexPath path) {
    if (!loaded_) reloadData();
    auto ds = dataSource();
    auto cell = cellForRowAtIndexPath(path);
    if (!ds || !cell || editing_ || !ds->tableView_canEditRowAtIndexPath(*this, path)) return false;
    auto d = delegate();
    if (d && d->tableView_editingStyleForRowAtIndexPath(*this, path) !=
                 TableViewCellEditingStyle::Delete)
        return false;
    // Closes an earlier swipe first, so its row gets its end call before this row's begin call.
    hideDeleteConfirmation();
    std::optional<std::string> title;
    if (d) title = d->tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(*this, path);
    auto button = std::make_shared<Button>(Rect(cell->bounds().maxX() - kDeleteButtonWidth, 0,
                                                kDeleteButtonWidth, cell->bounds().height()));
    button->setTitle(title.value_or(kDeleteConfirmationTitle), control_state::Normal);
    button->setTitleColor(Color::whiteColor(), control_state::Normal);
    button->setBackgroundColor(Color::redColor());
    // The button's action holds the table weakly, so a button that outlives the table does nothing
    // when tapped.
    WeakRef<TableView> self(this);
    button->addTarget(
        this,
        [self](Control&) {
            if (auto table = self.lock()) table->commitDelete();
        },
        control_events::TouchUpInside);
    cell->addSubview(button);
    swiped_ = path;
    deleteButton_ = button;
    if (d) d->tableView_willBeginEditingRowAtIndexPath(*this, path);
    return true;
}

void TableView::hideDeleteConfirmation() {
    if (!swiped_) return;
    const auto path = swiped_;
    // Cleared before the delegate is told, so a nested call from the delegate returns at once and
    // the end is reported once.
    swiped_.reset();
    if (deleteButton_) deleteButton_->removeFromSuperview();
    deleteButton_.reset();
    if (auto d = delegate()) d->tableView_didEndEditingRowAtIndexPath(*this, path);
}

// Removes no row itself: the source is told to commit and is the one to change its data and the
// table.
void TableView::commitDelete() {
    if (!swiped_) return;
    // Keeps the table alive while the delegate and source are called.
    auto keep = sharedFrom(this);
    // Copied because hiding the button clears the swiped path.
    const IndexPath path = *swiped_;
    hideDeleteConfirmation();
    if (auto ds = dataSource())
        ds->tableView_commitEditingStyle(*this, TableViewCellEditingStyle::Delete, path);
}

long TableView::totalRows() const {
    long total = 0;
    for (const auto& section : sections_) total += static_cast<long>(section.rows.size());
    return total;
}

// The shared step of the four edits below. The map gives a selected path its new place, or nothing
// if its row is gone, which drops it from the selection.
void TableView::remapRows(const std::function<std::optional<IndexPath>(IndexPath)>& map) {
    // A negative value means no edit is pending, so only the first edit of a batch records the
    // count.
    if (rowsBeforeUpdate_ < 0) rowsBeforeUpdate_ = totalRows();
    std::vector<IndexPath> kept;
    for (const auto& path : selected_) {
        if (auto moved = map(path)) kept.push_back(*moved);
    }
    selected_ = std::move(kept);
    hideDeleteConfirmation();
    if (updating_ == 0) applyUpdate();
}

void TableView::applyUpdate() {
    // A batch that held no edits is just a reload.
    if (rowsBeforeUpdate_ < 0) {
        reloadData();
        return;
    }
    // With 5 rows before, 2 inserted and 1 deleted, the source should now report 6.
    const long expected = rowsBeforeUpdate_ + expectedChange_;
    // Reset before the reload, which calls out to the source and delegate.
    rowsBeforeUpdate_ = -1;
    expectedChange_ = 0;
    const auto selected = selected_;
    reloadData();
    selected_ = selected;
    std::erase_if(selected_, [this](const IndexPath& p) { return !valid(p); });
    for (const auto& path : selected_) {
        if (auto cell = cellForRowAtIndexPath(path)) cell->setSelected(true, false);
    }
    // Skipping the check lasts for one update only; it is switched on again here.
    const bool check = checkRows_;
    checkRows_ = true;
    if (check && totalRows() != expected)
        tableSourceDisagrees(
            "A table's source gave a row count that the inserted and deleted rows do not "
            "explain.");
}

void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    auto sorted = paths;
    // Ascending order matters, as each insert shifts the path that the next is compared with.
    // Inserting rows 1 and 3 moves selected row 2 to 3 and then to 4; taken the other way round,
    // it would stop at 3.
    std::sort(sorted.begin(), sorted.end());
    expectedChange_ += static_cast<long>(paths.size());
    remapRows([&](IndexPath p) -> std::optional<IndexPath> {
        for (const auto& added : sorted) {
            if (added.section == p.section && added.row <= p.row) ++p.row;
        }
        return p;
    });
}

void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& paths, TableViewRowAnimation) {
    expectedChange_ -= static_cast<long>(paths.size());
    remapRows([&](IndexPath p) -> std::optional<IndexPath> {
        if (std::find(paths.begin(), paths.end(), p) != paths.end()) return std::nullopt;
        // Counts deleted rows above this one, using positions from before the deletion: deleting
        // rows 1 and 3 moves row 5 to 3.
        const long before = std::count_if(paths.begin(), paths.end(), [&](const IndexPath& gone) {
            return gone.section == p.section && gone.row < p.row;
        });
        return IndexPath{p.section, p.row - before};
    });
}

void TableView::insertSections(const std::vector<long>& sections, TableViewRowAnimation) {
    auto sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    // The new sections' rows come from the source, so no count can be checked.
    checkRows_ = false;
    remapRows([&](IndexPath p) -> std::optional<IndexPath> {
        // Same rule as for rows: adding sections 0 and 2 moves section 1 to 2 and then to 3.
        for (long added : sorted) {
            if (added <= p.section) ++p.section;
        }
        return p;
    });
}

void TableView::deleteSections(const std::vector<long>& sections, TableViewRowAnimation) {
    for (long s : sections) {
        // Row counts come from the layout made before the update; sections outside it add nothing.
        if (s >= 0 && s < static_cast<long>(sections_.size()))
            expectedChange_ -=
                static_cast<long>(sections_[static_cast<std::size_t>(s)].rows.size());
    }
    remapRows([&](IndexPath p) -> std::optional<IndexPath> {
        if (std::find(sections.begin(), sections.end(), p.section) != sections.end())
            return std::nullopt;
        const long before = std::count_if(sections.begin(), sections.end(),
                                          [&](long gone) { return gone < p.section; });
        return IndexPath{p.section - before, p.row};
    });
}

std::vector<std::string> TableView::sectionIndexTitles() {
    auto ds = dataSource();
    return ds ? ds->sectionIndexTitlesForTableView(*this) : std::vector<std::string>{};
}

// Scrolls to the section the source names for a touched title. False when there is no source, or
// when the index or the section is out of range.
bool TableView::touchSectionIndexByUser(long index) {
    const auto titles = sectionIndexTitles();
    auto ds = dataSource();
    if (!ds || index < 0 || index >= static_cast<long>(titles.size())) return false;
    const long section = ds->tableView_sectionForSectionIndexTitle(
        *this, titles[static_cast<std::size_t>(index)], index);
    if (section < 0 || section >= numberOfSections()) return false;
    const double lowest = minimumContentOffset().y;
    const double highest = maximumContentOffset().y;
    // Clamped so a section near the end stops at the last scroll position: a header at 900 with a
    // highest offset of 600 scrolls to 600.
    setContentOffset(
        {contentOffset().x, std::clamp(rectForHeaderInSection(section).minY(), lowest, highest)});
    return true;
}

}  // namespace platform
