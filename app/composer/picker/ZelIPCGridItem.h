#pragma once

#include <memory>

#include "app/composer/picker/ZelIPCGridItemDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class ZelImagePickerController;

namespace platform {
class Asset;
}

// One photo of the grid: its thumbnail, and when ticked a light overlay and a checkmark. A tap
// toggles the tick. How many items are ticked is counted for the whole process.
class ZelIPCGridItem : public platform::View {
  public:
    static constexpr const char* kCheckmarkImage = "default_check";
    static constexpr const char* kTabletCheckmark =
        "ZelImagePickerController.bundle/ZelIPC-Checkmark-iPad";

    ZelIPCGridItem(const platform::Rect& frame, std::shared_ptr<platform::Asset> asset,
                   platform::WeakRef<ZelImagePickerController> picker,
                   platform::WeakRef<ZelIPCGridItemDelegate> delegate);

    const std::shared_ptr<platform::Asset>& asset() const { return asset_; }
    bool selected() const { return selected_; }
    // Nothing when the value does not change; a tick the delegate refuses stays undone. The
    // delegate hears of the change on a later turn of the main run loop.
    void setSelected(bool selected);
    // The thumbnail, ticking itself when the picker's `selection` holds the asset.
    void loadThumbnail();

    const std::shared_ptr<platform::ImageView>& thumbnailImageView() const { return thumbnail_; }
    const std::shared_ptr<platform::View>& selectionView() const { return selectionView_; }
    const std::shared_ptr<platform::ImageView>& checkmarkImageView() const { return checkmark_; }

    static long long numberOfSelections();
    static void resetNumberOfSelections();

    void layoutSubviews() override;

  private:
    void tapped();

    std::shared_ptr<platform::Asset> asset_;
    platform::WeakRef<ZelImagePickerController> picker_;
    platform::WeakRef<ZelIPCGridItemDelegate> delegate_;
    bool selected_ = false;
    std::shared_ptr<platform::ImageView> thumbnail_;
    std::shared_ptr<platform::View> selectionView_;
    std::shared_ptr<platform::ImageView> checkmark_;
};
