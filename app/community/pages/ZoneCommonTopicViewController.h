#pragma once

#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicRowsViewController.h"
#include "app/composer/KibVoiceInputViewDelegate.h"
#include "app/composer/picker/ZelImagePickerControllerDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/ActionSheet.h"

class KibAttachment;
class KibUploadResult;
class KibVoiceInputView;
class ZelImagePickerController;
class ZoneTopicList;

namespace platform {
class Asset;
}

// The topics of the open circle and category (the circle context), twenty to a page, with
// pull-down refresh and pull-up loading. It is built while it is made: the circle's cached first
// page shows at once, the first request is under way and the category is watched, whose change
// empties the list under "正在加载..." and starts again from page 1. Leaving the screen writes
// the first page back to the cache and cancels every request; nothing reloads on return.
//
// The quick-post bar under the rows posts to the open circle: a photo from the camera (saved to
// the saved photos first) or up to nine from the album, handed to the creation page; the text
// button opens the creation page empty; a held voice clip is uploaded and posted as a topic of
// its own, and the list starts again from page 1. Leaving the list cancels the upload or the
// post under way. A post through the creation page that names the open category starts the
// list again from page 1 too.
class ZoneCommonTopicViewController : public ZoneTopicRowsViewController,
                                      public KibVoiceInputViewDelegate,
                                      public platform::ActionSheetDelegate,
                                      public ZelImagePickerControllerDelegate {
  public:
    static constexpr const char* kSortType = "2";
    static constexpr const char* kLoadingText = "正在加载...";
    static constexpr const char* kCreatePage = "ZoneCommonCreateTopicViewController";
    static constexpr const char* kCreatedNotification =
        "createTopicViewControllerCreateTopicSuccess";
    static constexpr const char* kVoiceUploadType = "0";
    static constexpr const char* kCancelledLog = "User has cancelled.";
    static constexpr double kBarHeight = 44;
    static constexpr double kPickerErrorDelay = 0.5;
    static constexpr unsigned kMostPhotos = 9;
    using Assets = std::vector<std::shared_ptr<platform::Asset>>;

    ~ZoneCommonTopicViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;

    void getTopicList();
    void updateClassList();
    void createTopicViewControllerCreateTopicSuccess();

    const ZoneListPaging& paging() const { return paging_; }
    const std::shared_ptr<OrvHTTPRequest>& getTopicsRequest() const { return getTopicsRequest_; }

    // The quick post.
    void pickImageWithLibrary();
    void uploadResourceWithPath(const std::string& path, const std::string& type);
    void createTopic(const std::shared_ptr<ZoneTopic>& topic);
    const std::shared_ptr<KibVoiceInputView>& voiceInputView() const { return voiceInputView_; }
    const Assets& selectedPhotos() const { return selectedPhotos_; }
    const std::shared_ptr<ZelImagePickerController>& imagePickerController() const {
        return imagePickerController_;
    }
    const std::shared_ptr<KibAttachment>& attachmentNew() const { return attachmentNew_; }
    const std::shared_ptr<OrvHTTPRequest>& uploadResourceRequest() const {
        return uploadResourceRequest_;
    }
    const std::shared_ptr<OrvHTTPRequest>& createTopicRequest() const {
        return createTopicRequest_;
    }

    bool respondsTo(KibVoiceInputViewDelegate::Operation operation) const override;
    void voiceInputViewClickedCamera() override;
    void voiceInputViewClickedTextButton() override;
    void voiceInputViewEndRecordingWithPath(const std::string& path,
                                            const std::string& duration) override;
    void actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;
    // A camera photo goes to the saved photos and on as a library photo.
    void imagePickerController_didFinishPickingMediaWithInfo(
        platform::ImagePickerController& picker,
        const platform::ImagePickerMediaInfo& info) override;
    std::optional<bool> zelImagePickerController_shouldDisplaySelectionInformation(
        ZelImagePickerController& picker, int selectionMode) override;
    std::optional<bool> zelImagePickerController_shouldShowToolbarForManagingTheSelection(
        ZelImagePickerController& picker, int selectionMode) override;

    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    using ZoneTopicRowsViewController::respondsTo;
    // The row's category stays with the topic that replaces it.
    void ZoneTopicDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;

  protected:
    std::optional<std::string> circleOf(const ZoneTopic& topic) const override;

  private:
    void readCache();
    void topicsArrived(const std::shared_ptr<ZoneTopicList>& list);
    void topicsFailed(const OrvRequestError& error);
    void categoryChanged();
    void writeFirstPageBack();
    // The quick post (ZoneCommonTopicViewController+QuickPost.cpp).
    void addQuickPostBar();
    void observeCreatedTopics();
    void openCreationPage(bool withPhotos);
    void pickedPhotos(const Assets& assets);
    void savedCameraPhoto(const std::string& assetURL,
                          platform::WeakRef<platform::ViewController> picker);
    void uploaded(const std::shared_ptr<KibAttachment>& clip,
                  const std::shared_ptr<KibUploadResult>& result);
    void cancelQuickPost();

    ZoneListPaging paging_;
    std::shared_ptr<OrvHTTPRequest> getTopicsRequest_;
    std::optional<platform::Observable<std::optional<std::string>>::Token> categoryObservation_;
    std::shared_ptr<KibVoiceInputView> voiceInputView_;
    Assets selectedPhotos_;
    std::shared_ptr<ZelImagePickerController> imagePickerController_;
    std::shared_ptr<KibAttachment> attachmentNew_;
    std::shared_ptr<OrvHTTPRequest> uploadResourceRequest_;
    std::shared_ptr<OrvHTTPRequest> createTopicRequest_;
    std::optional<platform::NotificationCenter::Token> createdObservation_;
};
