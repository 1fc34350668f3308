#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/composer/DruPhotoBrowserAdapterDelegate.h"
#include "app/framework/base/KibPageRequests.h"
#include "app/framework/base/PinyinGrouping.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/Rect.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;

namespace platform {
class ActivityIndicatorView;
class Asset;
class Image;
class Label;
class NavigationController;
struct Notification;
class View;
}  // namespace platform

// The page nearly every page derives from: the page colour, the flat bar under a light status
// bar, the standard back button and what "back" means, portrait only, the empty and
// network-error views. Its view is built while it is made, so a page's viewDidLoad has run
// before its owner sets any data on it.
class TemplateViewController : public platform::ViewController,
                               public platform::ImagePickerControllerDelegate,
                               public platform::DocumentInteractionControllerDelegate,
                               public DruPhotoBrowserAdapterDelegate {
  public:
    using Record = PinyinGrouping::Record;
    using Records = PinyinGrouping::Records;

    static constexpr const char* kBackImage = "btn_back_normal";
    static constexpr const char* kCannotOpenFile = "不能打开该文件";
    static constexpr const char* kPickerPresented = "Picker View Controller is presented";
    static constexpr const char* kPictureNameFormat = "MMddHHmmss";

    TemplateViewController();
    ~TemplateViewController() override;

    void didCreate() override;
    // The page colour goes on the view as it loads, so a page that sets its own colour in
    // viewDidLoad keeps it.
    void loadView() override;
    void viewWillAppear(bool animated) override;
    // A page leaving for good (popped, or dismissed with its navigation) cancels the requests it
    // keeps and takes a busy overlay with it.
    void viewWillDisappear(bool animated) override;
    // A page taken off its stack while covered (popped with the pages above it, or dropped from
    // the stack) leaves for good too, though it never disappears.
    void willMoveToParentViewController(platform::ViewController* parent) override;
    // Popped off its stack or dismissed, itself or with its navigation.
    bool leavesForGood() const;
    // The requests the page waits on, cancelled together when it leaves for good: no late answer
    // of them shows its message over the page that came next or touches this one.
    KibPageRequests& pageRequests() { return pageRequests_; }
    // The page left for good and has not come back. A request that runs on past the page (its end
    // is something other pages wait for) shows nothing of itself once this holds.
    bool hasLeft() const { return hasLeft_; }
    // The page while it lives and has not left: where such a request's answer may still show.
    template <class Page>
    static std::shared_ptr<Page> stillShown(const platform::WeakRef<Page>& page) {
        auto shown = page.lock();
        return shown && !shown->hasLeft() ? shown : nullptr;
    }

    // Hooks a page fills in; empty here.
    virtual void loadDataAgain() {}
    virtual void pickedImageWithImagePath(const std::string& path) {}
    virtual void keyboardWillMoveFrom(double from, double to, double duration) {}

    // Standard operations a page may replace.
    virtual void didBackButtonClicked();
    virtual void setLeftBarButtonBack();

    // Keyboard frame changes reach keyboardWillMoveFrom until removed (or the page is gone).
    virtual void addKeyboardObserver();
    void removeKeyboardObserver();
    void keyboardHeightWillChange(const platform::Notification& notification);

    // Pushes the person's card when `navigation` is given; nothing otherwise.
    void showCardWithUser(const std::string& userId, platform::NavigationController* navigation);
    // The picture browser over every picture of the list, or the preview of a document that is
    // on the device; nothing for an index past the list.
    void showAttachments(const std::vector<std::shared_ptr<KibAttachment>>& attachments,
                         std::size_t index);
    // Bytes; 0 when there is no file.
    static double fileSizeAtPath(const std::string& path);

    // At most one of the two views shows; each is made on its first showing and kept.
    void showEmptyViewWithFrame(platform::Rect frame, const std::string& status);
    void hideEmptyView();
    // The empty view for a list that has nothing to show, hidden once it has.
    void showEmptyViewWhen(bool empty, platform::Rect frame, const std::string& status);
    void showNetworkErrorWithFrame(platform::Rect frame);
    void hideNetworkErrorView();

    // Grouping and searching people by the initials of their names.
    static PinyinGrouping::Sections sortData(const Records& records, long type);
    static Records searchUserWithKey(const std::string& key, const std::vector<Records>& groups);
    static bool isString(const std::string& text, const std::string& other);

    // Pictures from the camera or the library into the user's image folder; each saved one
    // reaches pickedImageWithImagePath.
    void pickImageWithSourceType(platform::ImagePickerControllerSourceType type,
                                 bool allowsEditting);
    void imagePickerController_didFinishPickingMediaWithInfo(
        platform::ImagePickerController& picker,
        const platform::ImagePickerMediaInfo& info) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;
    void fixOrientationForALAssetArray(const std::vector<std::shared_ptr<platform::Asset>>& assets);
    static std::shared_ptr<const platform::Image> fullResolutionImageFromALAsset(
        const platform::Asset& asset);

    platform::ViewController* documentInteractionControllerViewControllerForPreview(
        platform::DocumentInteractionController& controller) override;

    bool shouldAutorotate() const override { return false; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::interface_orientation_mask::Portrait;
    }

    const std::shared_ptr<platform::View>& emptyView() const { return emptyView_; }
    const std::shared_ptr<platform::Label>& emptyLabel() const { return emptyLabel_; }
    const std::shared_ptr<platform::View>& networkErrorView() const { return networkErrorView_; }
    // A page's own busy view and spinner; the base page never makes or shows them.
    const std::shared_ptr<platform::View>& activityView() const { return activityView_; }
    void setActivityView(std::shared_ptr<platform::View> view) { activityView_ = std::move(view); }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityIndicator() const {
        return activityIndicator_;
    }
    void setActivityIndicator(std::shared_ptr<platform::ActivityIndicatorView> indicator) {
        activityIndicator_ = std::move(indicator);
    }

  protected:
    // The bar a page draws itself in place of the navigation bar, when it hides that one; the
    // empty and network-error views stay below it.
    virtual platform::View* ownTitleBar() const { return nullptr; }

  private:
    // Cancels the kept requests of the page and of the pages shown inside it.
    void markLeft();
    static void dismissBusyOverlay();
    void showStatusView(platform::View& notice, platform::Rect frame);
    void showImageAttachments(const std::vector<std::shared_ptr<KibAttachment>>& attachments,
                              std::size_t index);
    void previewDocument(const KibAttachment& attachment);

    std::shared_ptr<platform::View> emptyView_;
    std::shared_ptr<platform::View> activityView_;
    std::shared_ptr<platform::ActivityIndicatorView> activityIndicator_;
    std::shared_ptr<platform::Label> emptyLabel_;
    std::shared_ptr<platform::View> networkErrorView_;
    KibPageRequests pageRequests_;
    bool hasLeft_ = false;
    // The most derived class's name, taken while it is known, for the release line.
    std::string className_;
};
