#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class ZelIPCGridItem;
class ZelImagePickerController;

// One row of the grid: its items side by side at the picker's grid positions.
class ZelIPCGridCell : public platform::TableViewCell {
  public:
    using TableViewCell::TableViewCell;

    const std::vector<std::shared_ptr<ZelIPCGridItem>>& items() const { return items_; }
    // Other items than the ones it holds replace them.
    void setItems(std::vector<std::shared_ptr<ZelIPCGridItem>> items);
    void setImagePickerController(platform::WeakRef<ZelImagePickerController> picker) {
        picker_ = std::move(picker);
    }

    void layoutSubviews() override;

  private:
    std::vector<std::shared_ptr<ZelIPCGridItem>> items_;
    platform::WeakRef<ZelImagePickerController> picker_;
};
