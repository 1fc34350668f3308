/*
 * Measures row heights by filling one kept cell per identifier and asking it for its size at the
 * table's width. The two caching methods first drop their stored heights if the table has
 * reloaded, then measure only on a miss. The table is held weakly, and without it or a cell the
 * height is 0.
 */
#include "platform/ui/TemplateCellHeightCalculator.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

namespace platform {

TemplateCellHeightCalculator::TemplateCellHeightCalculator(TableView& table)
    : table_(&table), seenReloads_(table.reloadCount()) {}

std::shared_ptr<TableViewCell> TemplateCellHeightCalculator::templateCell(
    const std::string& identifier) {
    // A reference into the map, so a cell dequeued here is kept for later calls; a null result is
    // asked for again next time.
    auto& kept = templates_[identifier];
    if (!kept) {
        if (auto table = table_.lock()) kept = table->dequeueReusableCellWithIdentifier(identifier);
    }
    return kept;
}

double TemplateCellHeightCalculator::heightForCellWithIdentifier(
    const std::string& identifier, const Configuration& configuration) {
    auto table = table_.lock();
    auto cell = templateCell(identifier);
    if (!table || !cell) return 0;
    ++measurements_;
    const double width = table->bounds().width();
    // The same cell serves many rows, so it is reset before the configuration fills it, and given
    // the table's width before it is measured.
    cell->prepareForReuse();
    cell->setFrame({0, 0, width, cell->frame().height()});
    if (configuration) configuration(*cell);
    return cell->systemLayoutSizeFittingSize({width, 0}).height;
}

double TemplateCellHeightCalculator::heightForCellWithIdentifier_cacheByRow(
    const std::string& identifier, long row, const Configuration& configuration) {
    followReloads();
    if (auto hit = byRow_.find(row); hit != byRow_.end()) return hit->second;
    const double height = heightForCellWithIdentifier(identifier, configuration);
    byRow_[row] = height;
    return height;
}

double TemplateCellHeightCalculator::heightForCellWithIdentifier_cacheByIndexPath(
    const std::string& identifier, IndexPath path, const Configuration& configuration) {
    followReloads();
    if (auto hit = byIndexPath_.find(path); hit != byIndexPath_.end()) return hit->second;
    const double height = heightForCellWithIdentifier(identifier, configuration);
    byIndexPath_[path] = height;
    return height;
}

void TemplateCellHeightCalculator::invalidateAllHeights() {
    byRow_.clear();
    byIndexPath_.clear();
}

void TemplateCellHeightCalculator::followReloads() {
    auto table = table_.lock();
    // One count covers both caches: if 3 was seen and the table now says 4, both are emptied.
    if (!table || table->reloadCount() == seenReloads_) return;
    seenReloads_ = table->reloadCount();
    invalidateAllHeights();
}

}  // namespace platform
