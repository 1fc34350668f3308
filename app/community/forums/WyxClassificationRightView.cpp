/*
 * Shows the children of the forum at parentIndex_ as sections and their children as rows. The
 * table callbacks look the models up again from the base class's tree through childAtSection, so
 * setParentIndex only has to store the index and reload. Expansion is kept in the models, and
 * choices leave as positions that the controller resolves in the same tree.
 */
#include "app/community/forums/WyxClassificationRightView.h"

#include "app/community/forums/WyxClassificationRightSectionView.h"
#include "app/community/forums/WyxClassificationRightViewCell.h"
#include "app/community/model/WyxClassification.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/ui/TableView.h"

WyxClassificationRightView::WyxClassificationRightView(const platform::Rect& frame)
    : WyxClassificationBaseView(frame) {
    UITableView_Category::registerNib(*tableView(), WyxClassificationRightViewCell::kClassName);
}

void WyxClassificationRightView::setParentIndex(unsigned long index) {
    parentIndex_ = index;
    reloadData();
}

std::shared_ptr<WyxClassification> WyxClassificationRightView::childAtSection(long section) const {
    // Checked before the cast, which would turn -1 into the largest size_t.
    if (section < 0) return nullptr;
    return childAt(forumAt(parentIndex_).get(), static_cast<std::size_t>(section));
}

long WyxClassificationRightView::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(childCount(forumAt(parentIndex_).get()));
}

long WyxClassificationRightView::tableView_numberOfRowsInSection(platform::TableView&,
                                                                 long section) {
    auto child = childAtSection(section);
    // A collapsed forum reports no rows while its header stays, so expanding it only needs a
    // section reload.
    return child && child->isSpread() ? static_cast<long>(childCount(child.get())) : 0;
}

std::shared_ptr<platform::TableViewCell>
WyxClassificationRightView::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxClassificationRightViewCell>(
        table.dequeueReusableCellWithIdentifier(WyxClassificationRightViewCell::kClassName, path));
    if (!cell) return std::make_shared<platform::TableViewCell>();
    cell->setClassification(
        childAt(childAtSection(path.section).get(), static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> WyxClassificationRightView::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return WyxClassificationRightViewCell::kHeight;
}

std::optional<double> WyxClassificationRightView::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return WyxClassificationRightSectionView::kHeight;
}

// Builds a new header on each call instead of reusing one, so the number, model and blocks are set
// every time. Gives null if the layout yields no header.
std::shared_ptr<platform::View> WyxClassificationRightView::tableView_viewForHeaderInSection(
    platform::TableView& table, long section) {
    auto header = WyxClassificationRightSectionView::viewFromXIB();
    if (!header) return nullptr;
    header->setFrame({0, 0, table.bounds().width(), WyxClassificationRightSectionView::kHeight});
    header->setSection(section);
    header->setClassification(childAtSection(section));
    // The header sits in this pane's table and keeps the blocks, so they refer back to the pane
    // weakly.
    platform::WeakRef<WyxClassificationRightView> weak(this);
    header->setTapBlock([weak](long tapped) {
        if (auto pane = weak.lock()) pane->chooseSection(tapped);
    });
    header->setArrowBtnBlock([weak](long tapped) {
        auto pane = weak.lock();
        return pane && pane->arrowTapped(tapped);
    });
    return header;
}

void WyxClassificationRightView::chooseSection(long section) {
    // Section 0 under parent 1 goes out as (0, 1, 1, 0), which the controller resolves to the
    // second forum's entry. The last value plays no part at level 1.
    if (selectIndexBlock_)
        selectIndexBlock_(static_cast<unsigned long>(section), 1, parentIndex_, 0);
}

// The result tells the header whether to turn its arrow. A forum without children is chosen
// instead and returns false.
bool WyxClassificationRightView::arrowTapped(long section) {
    auto child = childAtSection(section);
    if (!child) return false;
    if (childCount(child.get()) == 0) {
        chooseSection(section);
        return false;
    }
    // Flipped before the reload, because the reload asks for the row count again and that depends
    // on this flag.
    child->setIsSpread(!child->isSpread());
    tableView()->reloadSections({section}, platform::TableViewRowAnimation::None);
    return true;
}

void WyxClassificationRightView::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    // Cleared at once, so the row is not still highlighted when the user comes back.
    table.deselectRowAtIndexPath(path, true);
    // Parent 1, section 2, row 3 goes out as (3, 2, 1, 2): row first, then level, parent and
    // section.
    if (selectIndexBlock_)
        selectIndexBlock_(static_cast<unsigned long>(path.row), 2, parentIndex_,
                          static_cast<unsigned long>(path.section));
}
