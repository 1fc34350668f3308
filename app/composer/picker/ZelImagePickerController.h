#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/composer/picker/ZelIPCToolbarItem.h"
#include "app/composer/picker/ZelImagePickerControllerDelegate.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WeakRef.h"

class ZelIPCAlbumsController;

namespace platform {
class Asset;
class AssetsLibrary;
}  // namespace platform

// The multi-select image picker: a navigation stack of the albums page and a grid page per album,
// where the user ticks up to a cap of photos and hands them back, as library assets, in the order
// they were ticked. The caller presents it and dismisses it.
class ZelImagePickerController : public platform::NavigationController {
  public:
    using Assets = std::vector<std::shared_ptr<platform::Asset>>;
    using FinishBlock = std::function<void(const Assets& assets)>;
    using FailBlock = std::function<void(const std::optional<std::string>& error)>;
    using ToolbarItems = std::optional<std::vector<std::shared_ptr<ZelIPCToolbarItem>>>;

    static constexpr double kItemSide = 75;
    // Selection modes.
    static constexpr int kSingleSelection = 0;
    static constexpr int kMultipleSelection = 1;

    // The short forms: no blocks, no cap, the status bar changed, the standard toolbar items,
    // saved photos on top.
    static std::shared_ptr<ZelImagePickerController> init();
    static std::shared_ptr<ZelImagePickerController> initWithDelegate(
        platform::WeakRef<ZelImagePickerControllerDelegate> delegate);
    static std::shared_ptr<ZelImagePickerController> initWithFailureBlock(FailBlock failure,
                                                                          FinishBlock success);
    static std::shared_ptr<ZelImagePickerController> initWithDelegate_failureBlock(
        platform::WeakRef<ZelImagePickerControllerDelegate> delegate, FailBlock failure,
        FinishBlock success, unsigned long long maximumNumberOfPhotosToBeSelected,
        bool shouldChangeStatusBarStyle, ToolbarItems toolbarItemsForManagingTheSelection,
        bool shouldShowSavedPhotosOnTop);
    // Saved photos on top, the status bar changed, a cap of 5 and no toolbar.
    static std::shared_ptr<ZelImagePickerController> imagePickerWithDelegate(
        platform::WeakRef<ZelImagePickerControllerDelegate> delegate);
    // One picker for the process; each call gives it the delegate.
    static std::shared_ptr<ZelImagePickerController> sharedInstance(
        platform::WeakRef<ZelImagePickerControllerDelegate> delegate);
    // The process's one library, made on first use; making it writes an empty image to the saved
    // photos, whose refusal is ignored.
    static std::shared_ptr<platform::AssetsLibrary> defaultAssetsLibrary();

    std::shared_ptr<ZelImagePickerControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<ZelImagePickerControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const FinishBlock& didFinishBlock() const { return finish_; }
    void setDidFinishBlock(FinishBlock block) { finish_ = std::move(block); }
    const FailBlock& didFailBlock() const { return fail_; }
    void setDidFailBlock(FailBlock block) { fail_ = std::move(block); }
    unsigned long long maximumNumberOfPhotosToBeSelected() const { return cap_; }
    void setMaximumNumberOfPhotosToBeSelected(unsigned long long cap) { cap_ = cap; }
    bool shouldChangeStatusBarStyle() const { return changeStatusBar_; }
    void setShouldChangeStatusBarStyle(bool change);
    bool shouldShowSavedPhotosOnTop() const { return savedPhotosOnTop_; }
    void setShouldShowSavedPhotosOnTop(bool onTop) { savedPhotosOnTop_ = onTop; }
    const ToolbarItems& toolbarItemsForManagingTheSelection() const { return toolbarItems_; }
    void setToolbarItemsForManagingTheSelection(ToolbarItems items) {
        toolbarItems_ = std::move(items);
    }
    const Assets& selection() const { return selection_; }
    void setSelection(Assets selection) { selection_ = std::move(selection); }
    bool shouldShowPhotosWithLocationOnly() const { return locationOnly_; }
    void setShouldShowPhotosWithLocationOnly(bool only) { locationOnly_ = only; }
    bool userIsDenied() const { return userIsDenied_; }
    int selectionMode() const { return cap_ == 1 ? kSingleSelection : kMultipleSelection; }

    // The three ends of picking.
    void didFinishPickingAssets(const Assets& assets);
    void didCancelPickingAssets();
    void didFail(const std::optional<std::string>& error);

    // Grid metrics and the delegate's answers with their defaults.
    unsigned numberOfItemsPerRow();
    platform::Rect itemRect() const { return {0, 0, kItemSide, kItemSide}; }
    // The gap between items, also above them.
    double itemGap();
    platform::Point itemTopLeftPoint();
    platform::Rect checkmarkFrameUsingItemFrame(const platform::Rect& frame) const;
    // 1 on a phone, 0 on a tablet.
    int deviceType() const;
    long selectionBehaviorInSingleSelectionMode();
    bool shouldDisplaySelectionInformation();
    bool shouldShowToolbarForManagingTheSelection();

    std::shared_ptr<ZelIPCAlbumsController> albumsController() const;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::interface_orientation_mask::AllButUpsideDown |
               platform::interface_orientation_mask::PortraitUpsideDown;
    }

  private:
    platform::WeakRef<ZelImagePickerControllerDelegate> delegate_;
    FinishBlock finish_;
    FailBlock fail_;
    unsigned long long cap_ = 0;
    bool changeStatusBar_ = false;
    bool savedPhotosOnTop_ = true;
    ToolbarItems toolbarItems_;
    Assets selection_;
    bool locationOnly_ = false;
    bool userIsDenied_ = false;
    platform::StatusBarStyle oldStatusBarStyle_ = platform::StatusBarStyle::Default;
};
