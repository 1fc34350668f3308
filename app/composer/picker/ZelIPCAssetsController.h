#pragma once

#include <memory>
#include <vector>

#include "app/composer/DruPhotoBrowserAdapterDelegate.h"
#include "app/composer/picker/ZelIPCGridItemDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

class DruPhotoBrowserAdapter;
class ZelIPCGridItem;
class ZelImagePickerController;

namespace platform {
class Asset;
class AssetsGroup;
}  // namespace platform

// The picker's grid page: one album's photos, n to a row, ticked up to the picker's cap, with
// "预览" (the ticked photos in the full-screen browser) and "完成" (the ticked photos back to the
// caller, in ticking order) in a bar at the bottom.
class ZelIPCAssetsController : public platform::ViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate,
                               public ZelIPCGridItemDelegate,
                               public DruPhotoBrowserAdapterDelegate {
  public:
    using Assets = std::vector<std::shared_ptr<platform::Asset>>;

    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kPreviewTitle = "预览";
    static constexpr const char* kShakeKey = "shake";

    explicit ZelIPCAssetsController(platform::WeakRef<ZelImagePickerController> picker);
    ~ZelIPCAssetsController() override;

    const std::shared_ptr<platform::AssetsGroup>& assetsGroup() const { return group_; }
    // The album, seen as photos only.
    void setAssetsGroup(std::shared_ptr<platform::AssetsGroup> group);
    const std::vector<std::shared_ptr<ZelIPCGridItem>>& assets() const { return items_; }
    const Assets& selectedAssets() const { return selectedAssets_; }
    std::shared_ptr<ZelImagePickerController> imagePickerController() const {
        return picker_.lock();
    }
    const std::shared_ptr<platform::TableView>& tableView() const { return table_; }
    const std::shared_ptr<platform::View>& toolView() const { return toolView_; }
    const std::shared_ptr<platform::Button>& doneButton() const { return doneButton_; }
    const std::shared_ptr<platform::Button>& previewButton() const { return previewButton_; }
    // The adapter of the preview shown last.
    const std::shared_ptr<DruPhotoBrowserAdapter>& previewAdapter() const { return preview_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void preparePhotos();
    void reloadData();
    void deselectAllAction();
    void selectAllAction();
    void doneAction();
    void previewAction();
    void customBarButtonItemAction(platform::BarButtonItem& item);

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView& table,
                                                                     long section) override;

    // The cap counts the photos ticked on this page (what selectedAssets holds), so neither a
    // preview nor anything else that resets the process's count lets the user pass it.
    bool zelGridItemCanSelect(ZelIPCGridItem& item) override;
    void zelGridItem_didChangeSelectionState(ZelIPCGridItem& item, bool selected) override;
    void zelGridItem_didChangeNumberOfSelections(ZelIPCGridItem& item, long long count) override;

  private:
    void setUpToolbarItems();
    void setUpBottomBar();
    void updateSelectionInformation();
    void shakeDoneButton();
    void setAllSelected(bool selected);
    long long tickedCount() const;
    void libraryChanged();

    platform::WeakRef<ZelImagePickerController> picker_;
    std::shared_ptr<platform::AssetsGroup> group_;
    std::vector<std::shared_ptr<ZelIPCGridItem>> items_;
    Assets selectedAssets_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::View> toolView_;
    std::shared_ptr<platform::Button> doneButton_;
    std::shared_ptr<platform::Button> previewButton_;
    std::shared_ptr<DruPhotoBrowserAdapter> preview_;
};
