#pragma once

#include <functional>

#include "app/community/forums/WyxClassificationBaseView.h"

// The children of one first-level forum: a header per second-level forum, and under an
// expanded one a row per third-level forum. A header tap (or the arrow of a forum without
// children) reports (section, 1, parent, 0); the arrow of a forum with children expands or
// collapses it, which stays in the tree; a row reports (row, 2, parent, section).
class WyxClassificationRightView : public WyxClassificationBaseView {
  public:
    using SelectIndexBlock =
        std::function<void(unsigned long index, unsigned long level, unsigned long rootIndex,
                           unsigned long secondIndex)>;

    explicit WyxClassificationRightView(const platform::Rect& frame);

    unsigned long parentIndex() const { return parentIndex_; }
    // Shows that forum's children.
    void setParentIndex(unsigned long index);
    void setSelectIndexBlock(SelectIndexBlock block) { selectIndexBlock_ = std::move(block); }

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::shared_ptr<WyxClassification> childAtSection(long section) const;
    void chooseSection(long section);
    // True when the forum had children to show or hide.
    bool arrowTapped(long section);

    unsigned long parentIndex_ = 0;
    SelectIndexBlock selectIndexBlock_;
};
