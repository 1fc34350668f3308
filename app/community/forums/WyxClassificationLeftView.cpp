/*
 * Lists the first-level forums in a table and reports the selected row through a block. A new tree
 * goes to the base class first, then row 0 is selected and reported, so the listener starts with a
 * parent for its other pane. Rows and child counts are read from the base class's tree on each
 * call.
 */
#include "app/community/forums/WyxClassificationLeftView.h"

#include "app/community/forums/WyxClassificationLeftViewCell.h"
#include "app/community/model/WyxClassification.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/ui/TableView.h"

WyxClassificationLeftView::WyxClassificationLeftView(const platform::Rect& frame)
    : WyxClassificationBaseView(frame) {
    // The same class name serves the cell's layout registration, this call and the dequeue below,
    // so the three must stay equal.
    UITableView_Category::registerNib(*tableView(), WyxClassificationLeftViewCell::kClassName);
}

void WyxClassificationLeftView::setClassifications(
    std::shared_ptr<WyxClassifications> classifications) {
    WyxClassificationBaseView::setClassifications(std::move(classifications));
    if (forumCount() == 0) return;
    tableView()->selectRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0), false,
                                      platform::TableViewScrollPosition::Top);
    // In UIKit a selection made in code does not reach the didSelect callback, so the block is
    // called by hand. The fixed false keeps a newly arrived tree from opening a forum by itself.
    if (selectIndexBlock_) selectIndexBlock_(0, 0, false);
}

long WyxClassificationLeftView::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(forumCount());
}

std::shared_ptr<platform::TableViewCell> WyxClassificationLeftView::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxClassificationLeftViewCell>(
        table.dequeueReusableCellWithIdentifier(WyxClassificationLeftViewCell::kClassName, path));
    if (!cell) return std::make_shared<platform::TableViewCell>();
    cell->setClassification(forumAt(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> WyxClassificationLeftView::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return WyxClassificationLeftViewCell::kHeight;
}

void WyxClassificationLeftView::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                  platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    // Tapping the third row reports (2, 0, false) if that forum has children; with none the last
    // value is true, and the controller opens the forum.
    if (selectIndexBlock_) selectIndexBlock_(row, 0, childCount(forumAt(row).get()) == 0);
}
