/*
 * Holds a forum tree and a table that fills the view, and gives subclasses checked access to the
 * tree's two levels. Setting a tree reloads the table, which then asks the row methods; a subclass
 * overrides those and reads through forumAt and childAt. Missing trees, lists and forums all count
 * as zero entries, so row code needs no null checks of its own before counting.
 */
#include "app/community/forums/WyxClassificationBaseView.h"

#include "app/community/model/WyxClassification.h"
#include "app/community/model/WyxClassifications.h"
#include "platform/ui/TableView.h"

WyxClassificationBaseView::WyxClassificationBaseView(const platform::Rect& frame)
    : platform::View(frame),
      tableView_(std::make_shared<platform::TableView>(
          platform::Rect{0, 0, frame.width(), frame.height()}, platform::TableViewStyle::Plain)) {
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    // An empty footer keeps a plain table from drawing blank rows below its last one.
    tableView_->setTableFooterView(std::make_shared<platform::View>(platform::Rect{}));
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    addSubview(tableView_);
}

void WyxClassificationBaseView::setClassifications(
    std::shared_ptr<WyxClassifications> classifications) {
    // Stored before the reload, since the rows are read from the new tree.
    classifications_ = std::move(classifications);
    reloadData();
}

void WyxClassificationBaseView::reloadData() {
    tableView_->reloadData();
}

long WyxClassificationBaseView::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return 0;
}

std::shared_ptr<platform::TableViewCell> WyxClassificationBaseView::tableView_cellForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return std::make_shared<platform::TableViewCell>();
}

std::size_t WyxClassificationBaseView::forumCount() const {
    if (!classifications_ || !classifications_->forumList()) return 0;
    return classifications_->forumList()->size();
}

// The count is 0 without a tree or list, so the index test also guards the dereference: with three
// forums, index 2 gives the last and index 3 gives null.
std::shared_ptr<WyxClassification> WyxClassificationBaseView::forumAt(std::size_t index) const {
    return index < forumCount() ? (*classifications_->forumList())[index] : nullptr;
}

std::size_t WyxClassificationBaseView::childCount(const WyxClassification* forum) {
    // Checks in turn the forum, whether it has a child list at all, and whether that list's
    // pointer is set; the order matters, as each test relies on the one before.
    if (!forum || !forum->childForum() || !*forum->childForum()) return 0;
    return (*forum->childForum())->size();
}

std::shared_ptr<WyxClassification> WyxClassificationBaseView::childAt(
    const WyxClassification* forum, std::size_t index) {
    return index < childCount(forum) ? (**forum->childForum())[index] : nullptr;
}
