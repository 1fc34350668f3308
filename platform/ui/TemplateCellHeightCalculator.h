#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class TableView;
class TableViewCell;

// Row heights of self-sizing cells: one template cell per reuse identifier, taken from the
// table's registration, is filled by the caller's callback and measured at the table's width
// through its constraints (TableViewCell::systemLayoutSizeFittingSize, so labels measure their
// texts with the kit's one text measurement). Heights may be kept by row or by index path; a
// reload of the table forgets them all.
class TemplateCellHeightCalculator {
  public:
    using Configuration = std::function<void(TableViewCell& cell)>;

    explicit TemplateCellHeightCalculator(TableView& table);

    // Measured every time; 0 for an identifier the table cannot make.
    double heightForCellWithIdentifier(const std::string& identifier,
                                       const Configuration& configuration);
    // Kept under the row (whatever its section) until the next reload.
    double heightForCellWithIdentifier_cacheByRow(const std::string& identifier, long row,
                                                  const Configuration& configuration);
    // Kept under the index path until the next reload.
    double heightForCellWithIdentifier_cacheByIndexPath(const std::string& identifier,
                                                        IndexPath path,
                                                        const Configuration& configuration);

    // How many measurements ran (what a test counts to see the cache at work).
    unsigned long measurements() const { return measurements_; }
    void invalidateAllHeights();

  private:
    std::shared_ptr<TableViewCell> templateCell(const std::string& identifier);
    // Forgets the heights when the table has been reloaded since they were kept.
    void followReloads();

    WeakRef<TableView> table_;
    std::map<std::string, std::shared_ptr<TableViewCell>> templates_;
    std::map<long, double> byRow_;
    std::map<IndexPath, double> byIndexPath_;
    unsigned long seenReloads_ = 0;
    unsigned long measurements_ = 0;
};

}  // namespace platform
