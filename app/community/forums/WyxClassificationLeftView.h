#pragma once

#include <functional>

#include "app/community/forums/WyxClassificationBaseView.h"

// The first-level forums, 80 points a row. A new tree selects row 0 and reports (0, 0, false);
// a chosen row reports (row, 0, whether that forum has no children).
class WyxClassificationLeftView : public WyxClassificationBaseView {
  public:
    using SelectIndexBlock =
        std::function<void(unsigned long index, unsigned long level, bool hasNoChildren)>;

    explicit WyxClassificationLeftView(const platform::Rect& frame);

    void setSelectIndexBlock(SelectIndexBlock block) { selectIndexBlock_ = std::move(block); }
    void setClassifications(std::shared_ptr<WyxClassifications> classifications) override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    SelectIndexBlock selectIndexBlock_;
};
