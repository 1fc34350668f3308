#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/pages/ZoneCreateTopicViewControllerDelegate.h"
#include "app/community/posting/KibTopicComposerViewController.h"
#include "app/community/posting/docs/ZoneCommonCreateTopicDocListViewController.h"
#include "app/community/posting/views/ZonePhotosView.h"
#include "app/community/posting/views/ZoneUploadAttachmentsView.h"
#include "app/composer/picker/ZelImagePickerControllerDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WeakRef.h"

class CreatedAttachment;
class WyxClassification;
class ZelImagePickerController;
class ZoneTopic;

namespace platform {
class Asset;
}

// A new topic in the open circle: an optional title, the content with emoji codes, up to 9
// photos from the camera or the library, one recorded voice clip and documents handed over by
// the document picker. "发布" checks it, uploads every file at once and posts it when the last
// upload has succeeded; on success the page closes and announces the topic.
class ZoneCommonCreateTopicViewController : public KibTopicComposerViewController,
                                            public ZonePhotosViewDelegate,
                                            public ZoneUploadAttachmentsViewDelegate,
                                            public ZoneCommonCreateTopicDocListDelegate,
                                            public ZelImagePickerControllerDelegate,
                                            public platform::ScrollViewDelegate,
                                            public platform::AlertViewDelegate {
  public:
    using Assets = std::vector<std::shared_ptr<platform::Asset>>;

    static constexpr const char* kClassName = "ZoneCommonCreateTopicViewController";
    static constexpr const char* kTitle = "发布话题";
    static constexpr const char* kTitleHint = "标题(选填)";
    static constexpr const char* kContentHint = "话题内容，发布到《%@》。";
    static constexpr const char* kProcessingPhoto = "处理图片中...";
    static constexpr const char* kDeleteVoiceQuestion = "是否删除语音";
    static constexpr const char* kDeleteDocumentQuestion = "是否删除%@";
    static constexpr const char* kLongQuestion = "发布内容已超过2000字";
    static constexpr const char* kLongMessage = "是否继续发送";
    static constexpr const char* kContinueTitle = "继续";
    static constexpr const char* kCreatedNotification =
        "createTopicViewControllerCreateTopicSuccess";
    static constexpr const char* kPostBoard = "99";
    static constexpr std::size_t kMostUnitsUnasked = 2000;
    static constexpr std::size_t kMostPhotos = 9;
    static constexpr long long kVoiceIndex = ZoneUploadAttachmentsView::kVoiceIndex;
    static constexpr double kPickerErrorDelay = 0.5;
    static constexpr double kPreviewErrorDuration = 1.5;

    ZoneCommonCreateTopicViewController();

    void viewDidLoad() override;
    void initData();
    void initView();
    void didBackButtonClicked() override;

    // The opener's properties.
    void setCircleId(std::optional<std::string> id) { circleId_ = std::move(id); }
    const std::optional<std::string>& circleId() const { return circleId_; }
    void setCategoryId(std::optional<std::string> id) { categoryId_ = std::move(id); }
    const std::optional<std::string>& categoryId() const { return categoryId_; }
    void setClassification(std::shared_ptr<WyxClassification> forum);
    const std::shared_ptr<WyxClassification>& classification() const { return classification_; }
    void setDelegate(platform::WeakRef<ZoneCreateTopicViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void setSelectedPhotos(Assets assets) { selectedPhotos_ = std::move(assets); }
    const Assets& selectedPhotos() const { return selectedPhotos_; }
    void setTopicRequestType(std::optional<std::string> type) {
        topicRequestType_ = std::move(type);
    }
    void setPhotoPath(const std::string& path) { pickedImageWithImagePath(path); }
    void cookImageWithALAssertArray(const Assets& assets) { fixOrientationForALAssetArray(assets); }

    // The post action (see +Post).
    void didCreateButtonClicked() override;
    void uploadAttachments();
    void createTopicSuccess();

    void viewMoveToOrignY(double y, double duration) override;
    void didToolButtonTouchUpInside(platform::Button& button);
    void pickImageWithLibrary();
    void pickedImageWithImagePath(const std::string& path) override;
    void imagePickerController_didFinishPickingMediaWithInfo(
        platform::ImagePickerController& picker,
        const platform::ImagePickerMediaInfo& info) override;

    // Hold to talk on the voice button.
    void voiceTouchDown();
    void voiceDragInside();
    void voiceDragOutside();
    void voiceTouchUpInside();
    void voiceTouchUpOutside();

    void zonePhotosViewTapedAtIndex(long long index) override;
    void zonePhotosViewLongPressedAtIndex(long long index) override;
    void uploadAttachmentsViewClickedAtIndex(long long index) override;
    void uploadAttachmentsViewLongPressedAtIndex(long long index) override;
    void ZoneCommonCreateTopicDocListPickedDoc(
        const std::shared_ptr<ZoneDocArray>& documents) override;
    // Where a document picker opened from this page is remembered, so its marks follow the
    // deletions made here.
    void setDocListVC(std::weak_ptr<ZoneCommonCreateTopicDocListViewController> picker) {
        docListVC_ = std::move(picker);
    }
    std::optional<bool> zelImagePickerController_shouldShowToolbarForManagingTheSelection(
        ZelImagePickerController& picker, int mode) override;
    std::optional<bool> zelImagePickerController_shouldDisplaySelectionInformation(
        ZelImagePickerController& picker, int mode) override;
    void actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet, long index) override;
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void touchesBegan(const platform::Touches& touches) override;

    const std::shared_ptr<ZoneTopic>& topic() const { return topic_; }
    const std::shared_ptr<CreatedAttachment>& voiceRecordAttachment() const {
        return voiceRecordAttachment_;
    }
    const std::shared_ptr<ZoneDocArray>& selectedDocArray() const { return selectedDocArray_; }
    const std::shared_ptr<platform::TextField>& titleTF() const { return titleTF_; }
    const std::shared_ptr<platform::ScrollView>& attachmentsView() const {
        return attachmentsView_;
    }
    const std::shared_ptr<ZonePhotosView>& zonePhotosView() const { return zonePhotosView_; }
    const std::shared_ptr<ZoneUploadAttachmentsView>& uploadAttachmentsView() const {
        return uploadAttachmentsView_;
    }
    std::shared_ptr<platform::Button> voiceBtn() const { return voiceBtn_.lock(); }
    const std::shared_ptr<ZelImagePickerController>& imagePickerController() const {
        return imagePickerController_;
    }
    const std::shared_ptr<platform::AlertView>& longContentAlert() const {
        return longContentAlert_;
    }

  protected:
    bool isPhotoGridFull() const override { return zonePhotosView_->isOverproof(); }
    const std::vector<std::shared_ptr<KibPhoto>>& photos() const override {
        return zonePhotosView_->photos();
    }
    void removePhotoAtIndex(long long index) override;
    bool keepsToolBarStill() const override { return voiceHeld_; }

  private:
    std::string placeholderFor(const std::optional<std::string>& name) const;
    void showAttachmentsArea();
    void resetAttachmentViewCGPoint();
    void refreshContentSize();
    void endEditingBoth();
    void toolBarDown();
    void savedCameraPhoto(const std::string& assetURL);
    void previewDocument(const CreatedAttachment& document);
    // Builds the topic and its attachments from the page (see +Post).
    void prepareTopic();
    std::vector<std::shared_ptr<KibAttachment>> attachmentsInOrder() const;
    KibTopicPostPipeline::Request sendTopic(std::function<void()> sent,
                                            KibHTTPEngine::ErrorBlock failed);

    std::optional<std::string> circleId_;
    std::optional<std::string> categoryId_;
    std::shared_ptr<WyxClassification> classification_;
    platform::WeakRef<ZoneCreateTopicViewControllerDelegate> delegate_;
    Assets selectedPhotos_;
    std::optional<std::string> topicRequestType_;

    std::shared_ptr<ZoneTopic> topic_;
    std::shared_ptr<CreatedAttachment> voiceRecordAttachment_;
    std::shared_ptr<ZoneDocArray> selectedDocArray_ = std::make_shared<ZoneDocArray>();
    std::weak_ptr<ZoneCommonCreateTopicDocListViewController> docListVC_;
    std::shared_ptr<platform::ActionSheet> delAttachmentActionSheet_;
    std::shared_ptr<platform::AlertView> longContentAlert_;
    std::shared_ptr<ZelImagePickerController> imagePickerController_;
    bool voiceHeld_ = false;

    std::shared_ptr<platform::View> titleBgView_;
    std::shared_ptr<platform::TextField> titleTF_;
    std::shared_ptr<platform::ImageView> textBgView_;
    std::shared_ptr<platform::ScrollView> attachmentsView_;
    std::shared_ptr<ZonePhotosView> zonePhotosView_;
    std::shared_ptr<ZoneUploadAttachmentsView> uploadAttachmentsView_;
    std::weak_ptr<platform::Button> voiceBtn_;
};
