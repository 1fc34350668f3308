#pragma once

#include <memory>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/View.h"

class WyxClassification;
class WyxClassifications;

namespace platform {
class TableView;
}

// A pane of the forum lists: a plain table filling it, without separators or empty rows,
// over the forum tree it is given. As a base it shows no rows.
class WyxClassificationBaseView : public platform::View,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
  public:
    explicit WyxClassificationBaseView(const platform::Rect& frame);

    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<WyxClassifications>& classifications() const { return classifications_; }
    // Stores the tree and reloads.
    virtual void setClassifications(std::shared_ptr<WyxClassifications> classifications);
    void reloadData();

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;

  protected:
    // The first-level forums; none without a tree.
    std::size_t forumCount() const;
    std::shared_ptr<WyxClassification> forumAt(std::size_t index) const;
    // A forum's children; none when it has no list.
    static std::size_t childCount(const WyxClassification* forum);
    static std::shared_ptr<WyxClassification> childAt(const WyxClassification* forum,
                                                      std::size_t index);

  private:
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<WyxClassifications> classifications_;
};
