// The circle topic posting page: its views and the composing of a topic.
#include "app/community/posting/ZoneCommonCreateTopicViewController.h"

#include "app/community/ZoneMenuManager.h"
#include "app/community/model/WyxClassification.h"
#include "app/community/model/ZoneTopic.h"
#include "app/composer/JixVoiceRecorder.h"
#include "app/composer/model/CreatedAttachment.h"
#include "app/composer/model/KibPhoto.h"
#include "app/composer/picker/ZelImagePickerController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetsLibrary.h"
#include "platform/ui/Color.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/StatusOverlay.h"

namespace {

namespace events = platform::control_events;
constexpr long kCommonCreateTopicPageCameraTag = 0;
constexpr long kCommonCreateTopicPageLibraryTag = 1;
constexpr long kVoiceTag = 2;
constexpr long kCommonCreateTopicPageEmojiTag = 3;
constexpr double kPhotoGridTop = 5;
constexpr double kListGap = 10;

std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string filled(const char* format, const std::string& value) {
    std::string text = format;
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

ZoneCommonCreateTopicViewController::ZoneCommonCreateTopicViewController()
    : KibTopicComposerViewController(KibTopicEmojiRanges::Rules::circleTopic,
                                     KibTopicPostPipeline::Kind::circleTopic) {}

void ZoneCommonCreateTopicViewController::viewDidLoad() {
    KibTopicComposerViewController::viewDidLoad();
    initNavigationBar(kTitle);
    initData();
    initView();
}

void ZoneCommonCreateTopicViewController::initData() {}

std::string ZoneCommonCreateTopicViewController::placeholderFor(
    const std::optional<std::string>& name) const {
    return filled(kContentHint, name.value_or(""));
}

void ZoneCommonCreateTopicViewController::initView() {
    const double W = screenWidth();
    const double H = screenHeight();
    view()->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));

    titleBgView_ = std::make_shared<platform::View>(platform::Rect{0, 0, W, 40});
    titleBgView_->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(titleBgView_);
    titleTF_ = std::make_shared<platform::TextField>(platform::Rect{20, 0, W - 40, 40});
    titleTF_->setPlaceholder(kTitleHint);
    titleBgView_->addSubview(titleTF_);
    focusFirst(titleTF_);

    textBgView_ = std::make_shared<platform::ImageView>(platform::Rect{0, 40.5, W, 100});
    if (auto background = platform::Image::imageNamed("list_bg"))
        textBgView_->setImage(background->stretchableImageWithLeftCapWidth(10, 10));
    textBgView_->setUserInteractionEnabled(true);
    view()->addSubview(textBgView_);
    textView_ = std::make_shared<platform::TextView>(platform::Rect{10, 5, W - 20, 90});
    textView_->setFont(platform::Font::systemFontOfSize(15));
    textView_->setTextColor(platform::Color::colorWithWhite(0.196));
    textView_->setBackgroundColor(platform::Color::whiteColor());
    textView_->setPlaceholder(placeholderFor(ZoneMenuManager::shared()->circleName()));
    textView_->setDelegate(platform::WeakRef<platform::TextViewDelegate>(this));
    textBgView_->addSubview(textView_);

    attachmentsView_ =
        std::make_shared<platform::ScrollView>(platform::Rect{0, 150.5, W, H - 112 - 150.5});
    attachmentsView_->setBackgroundColor(platform::Color::whiteColor());
    attachmentsView_->layer().setBorderWidth(0.5);
    attachmentsView_->layer().setBorderColor(platform::Color::colorWithRed(0.761, 0.761, 0.745));
    attachmentsView_->setHidden(true);
    attachmentsView_->setDelegate(platform::WeakRef<platform::ScrollViewDelegate>(this));
    view()->addSubview(attachmentsView_);
    zonePhotosView_ = std::make_shared<ZonePhotosView>(platform::Rect{10, kPhotoGridTop, 300, 75});
    zonePhotosView_->setDelegate(platform::WeakRef<ZonePhotosViewDelegate>(this));
    zonePhotosView_->setHidden(true);
    attachmentsView_->addSubview(zonePhotosView_);
    uploadAttachmentsView_ =
        std::make_shared<ZoneUploadAttachmentsView>(platform::Rect{10, kListGap, W - 20, 0});
    uploadAttachmentsView_->setDelegate(platform::WeakRef<ZoneUploadAttachmentsViewDelegate>(this));
    attachmentsView_->addSubview(uploadAttachmentsView_);

    toolView_ = std::make_shared<platform::View>(platform::Rect{0, H - 112, W, 44});
    toolView_->setBackgroundColor(platform::Color::colorWithWhite(0.961));
    view()->addSubview(toolView_);
    const std::pair<const char*, const char*> pictures[] = {
        {"publish_btn_camera_normal", "publish_btn_camera_press"},
        {"publish_btn_photo_normal", "publish_btn_photo_press"},
        {"publish_btn_voice_normal", "publish_btn_voice_press"},
        {"publish_btn_face_normal", "publish_btn_face_press"}};
    for (long tag = 0; tag < 4; ++tag) {
        auto button = makeToolButton(tag, W / 4, pictures[tag].first, pictures[tag].second);
        if (tag != kVoiceTag) {
            button->addTarget(this,
                              &ZoneCommonCreateTopicViewController::didToolButtonTouchUpInside,
                              events::TouchUpInside);
            continue;
        }
        using Self = ZoneCommonCreateTopicViewController;
        button->addTarget(this, &Self::voiceTouchDown, events::TouchDown);
        button->addTarget(this, &Self::voiceDragInside, events::TouchDragInside);
        button->addTarget(this, &Self::voiceDragOutside, events::TouchDragOutside);
        button->addTarget(this, &Self::voiceTouchUpInside, events::TouchUpInside);
        button->addTarget(this, &Self::voiceTouchUpOutside,
                          events::TouchUpOutside | events::TouchCancel);
        voiceBtn_ = button;
    }
    addEmojiView();
}

void ZoneCommonCreateTopicViewController::setClassification(
    std::shared_ptr<WyxClassification> forum) {
    classification_ = std::move(forum);
    textView_->setPlaceholder(placeholderFor(classification_
                                                 ? platform::Json::text(classification_->title())
                                                 : ZoneMenuManager::shared()->circleName()));
}

void ZoneCommonCreateTopicViewController::didBackButtonClicked() {
    if (auto delegate = delegate_.lock()) {
        delegate->zoneCreateTopicViewControllerBackBtnClicked();
        return;
    }
    KibTopicComposerViewController::didBackButtonClicked();
}

void ZoneCommonCreateTopicViewController::viewMoveToOrignY(double y, double duration) {
    animateToolBarMove(duration, [this, y] {
        auto bar = toolView_->frame();
        bar.origin.y = y - bar.size.height;
        toolView_->setFrame(bar);
    });
}

void ZoneCommonCreateTopicViewController::toolBarDown() {
    viewMoveToOrignY(restingToolBarBottom(), kSlideDuration);
}

void ZoneCommonCreateTopicViewController::endEditingBoth() {
    titleTF_->endEditing(true);
    textView_->endEditing(true);
}

void ZoneCommonCreateTopicViewController::touchesBegan(const platform::Touches& touches) {
    textView_->endEditing(true);
    KibTopicComposerViewController::touchesBegan(touches);
}

void ZoneCommonCreateTopicViewController::scrollViewWillBeginDragging(platform::ScrollView&) {
    endEditingBoth();
}

void ZoneCommonCreateTopicViewController::showAttachmentsArea() {
    attachmentsView_->setHidden(false);
}

// The list 10 points under the grid's bottom (the grid's top when it is empty).
void ZoneCommonCreateTopicViewController::resetAttachmentViewCGPoint() {
    platform::View::animateWithDuration(kSlideDuration, [this] {
        auto list = uploadAttachmentsView_->frame();
        list.origin.y = zonePhotosView_->frame().maxY() + kListGap;
        uploadAttachmentsView_->setFrame(list);
    });
    refreshContentSize();
}

void ZoneCommonCreateTopicViewController::refreshContentSize() {
    attachmentsView_->setContentSize(
        {attachmentsView_->frame().width(), uploadAttachmentsView_->frame().maxY() + 20});
}

void ZoneCommonCreateTopicViewController::didToolButtonTouchUpInside(platform::Button& button) {
    if (button.tag() == kCommonCreateTopicPageEmojiTag) {
        if (textView_->isFirstResponder()) textView_->resignFirstResponder();
        if (titleTF_->isFirstResponder()) titleTF_->resignFirstResponder();
        if (emojiView_->isAppeared()) {
            hideEmojiView();
        } else {
            showEmojiView();
        }
        return;
    }
    if (!mayPickPhotos()) return;
    if (button.tag() == kCommonCreateTopicPageCameraTag) {
        pickImageWithSourceType(platform::ImagePickerControllerSourceType::Camera, false);
    } else if (button.tag() == kCommonCreateTopicPageLibraryTag) {
        pickImageWithLibrary();
    }
}

// The taken photo goes into the album with its metadata first, then into the grid.
void ZoneCommonCreateTopicViewController::imagePickerController_didFinishPickingMediaWithInfo(
    platform::ImagePickerController& picker, const platform::ImagePickerMediaInfo& info) {
    platform::StatusOverlay::showWithStatus(kProcessingPhoto);
    platform::WeakRef<ZoneCommonCreateTopicViewController> weak(this);
    platform::WeakRef<platform::ImagePickerController> pickerRef(&picker);
    ZelImagePickerController::defaultAssetsLibrary()->writeImageToSavedPhotosAlbum(
        info.originalImage, info.mediaMetadata,
        [weak, pickerRef, info](const std::string& assetURL,
                                const std::optional<std::string>& error) {
            auto page = weak.lock();
            if (!page) return;
            platform::StatusOverlay::dismiss();
            if (auto open = pickerRef.lock())
                page->TemplateViewController::imagePickerController_didFinishPickingMediaWithInfo(
                    *open, info);
            if (!error) page->savedCameraPhoto(assetURL);
        });
}

void ZoneCommonCreateTopicViewController::savedCameraPhoto(const std::string& assetURL) {
    platform::WeakRef<ZoneCommonCreateTopicViewController> weak(this);
    ZelImagePickerController::defaultAssetsLibrary()->assetForURL(
        assetURL,
        [weak](const std::shared_ptr<platform::Asset>& asset) {
            if (auto page = weak.lock(); page && asset) page->selectedPhotos_.push_back(asset);
        },
        [](const std::string&) {});
}

void ZoneCommonCreateTopicViewController::pickImageWithLibrary() {
    platform::WeakRef<ZoneCommonCreateTopicViewController> weak(this);
    const auto room = kMostPhotos - std::min(kMostPhotos, selectedPhotos_.size());
    imagePickerController_ = ZelImagePickerController::initWithDelegate_failureBlock(
        platform::WeakRef<ZelImagePickerControllerDelegate>(this),
        [weak](const std::optional<std::string>& error) {
            auto page = weak.lock();
            if (!page || !page->imagePickerController_) return;
            if (!error) {
                page->imagePickerController_->dismissViewControllerAnimated(true, nullptr);
                return;
            }
            platform::WeakRef<ZelImagePickerController> picker(page->imagePickerController_);
            platform::RunLoop::main().postAfter(kPickerErrorDelay, [picker] {
                if (auto open = picker.lock()) open->dismissViewControllerAnimated(true, nullptr);
            });
        },
        [weak](const Assets& assets) {
            auto page = weak.lock();
            if (!page) return;
            page->selectedPhotos_.insert(page->selectedPhotos_.end(), assets.begin(), assets.end());
            if (page->imagePickerController_)
                page->imagePickerController_->dismissViewControllerAnimated(true, nullptr);
            page->fixOrientationForALAssetArray(assets);
        },
        room, false, std::nullopt, false);
    presentViewController(imagePickerController_, true, nullptr);
}

std::optional<bool> ZoneCommonCreateTopicViewController::
    zelImagePickerController_shouldShowToolbarForManagingTheSelection(ZelImagePickerController&,
                                                                      int) {
    return false;
}

std::optional<bool>
ZoneCommonCreateTopicViewController::zelImagePickerController_shouldDisplaySelectionInformation(
    ZelImagePickerController&, int) {
    return false;
}

void ZoneCommonCreateTopicViewController::pickedImageWithImagePath(const std::string& path) {
    endEditingBoth();
    auto photo = KibPhoto::initWithImagePath(path);
    photo->setImageName(fileNameOf(path));
    zonePhotosView_->addPhoto(photo);
    showAttachmentsArea();
    resetAttachmentViewCGPoint();
    toolBarDown();
}

void ZoneCommonCreateTopicViewController::zonePhotosViewTapedAtIndex(long long index) {
    showPhotoBrowser(index);
}

void ZoneCommonCreateTopicViewController::zonePhotosViewLongPressedAtIndex(long long index) {
    askToDeletePhotoAtIndex(index);
}

void ZoneCommonCreateTopicViewController::removePhotoAtIndex(long long index) {
    if (index >= 0 && static_cast<std::size_t>(index) < selectedPhotos_.size())
        selectedPhotos_.erase(selectedPhotos_.begin() + static_cast<long>(index));
    zonePhotosView_->removePhotoAtIndex(index);
    resetAttachmentViewCGPoint();
}

void ZoneCommonCreateTopicViewController::voiceTouchDown() {
    voiceHeld_ = true;
    JixVoiceRecorder::sharedInstence()->startRecording();
}

void ZoneCommonCreateTopicViewController::voiceDragInside() {
    JixVoiceRecorder::sharedInstence()->keepRecording();
}

void ZoneCommonCreateTopicViewController::voiceDragOutside() {
    JixVoiceRecorder::sharedInstence()->willCancelRecording();
}

void ZoneCommonCreateTopicViewController::voiceTouchUpInside() {
    voiceHeld_ = false;
    hideEmojiView();
    const auto clip = JixVoiceRecorder::sharedInstence()->stopRecording();
    if (!clip) {
        voiceTouchUpOutside();
        return;
    }
    auto attachment = std::make_shared<CreatedAttachment>();
    attachment->setDesc(clip->at(JixVoiceRecorder::kVoiceDurationKey));
    attachment->setAttachmentPath(clip->at(JixVoiceRecorder::kVoicePathKey));
    attachment->setAttachmentType("audio");
    voiceRecordAttachment_ = attachment;
    uploadAttachmentsView_->addVoiceAttachment(attachment);
    showAttachmentsArea();
    refreshContentSize();
    endEditingBoth();
    toolBarDown();
}

void ZoneCommonCreateTopicViewController::voiceTouchUpOutside() {
    voiceHeld_ = false;
    JixVoiceRecorder::sharedInstence()->cancelRecording();
    toolBarDown();
    view()->endEditing(true);
}

void ZoneCommonCreateTopicViewController::ZoneCommonCreateTopicDocListPickedDoc(
    const std::shared_ptr<ZoneDocArray>& documents) {
    if (!documents) return;
    selectedDocArray_ = documents;
    uploadAttachmentsView_->setAttachments(*selectedDocArray_);
    showAttachmentsArea();
    refreshContentSize();
}

void ZoneCommonCreateTopicViewController::uploadAttachmentsViewClickedAtIndex(long long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= selectedDocArray_->size()) return;
    previewDocument(*(*selectedDocArray_)[static_cast<std::size_t>(index)]);
}

void ZoneCommonCreateTopicViewController::previewDocument(const CreatedAttachment& document) {
    auto preview = platform::DocumentInteractionController::interactionControllerWithURL(
        textOf(document.attachmentPath()));
    preview->setName(textOf(document.fileName()));
    preview->setDelegate(platform::WeakRef<platform::DocumentInteractionControllerDelegate>(this));
    if (!preview->presentPreviewAnimated(true))
        platform::StatusOverlay::showErrorWithStatus(kCannotOpenFile, kPreviewErrorDuration);
}

void ZoneCommonCreateTopicViewController::uploadAttachmentsViewLongPressedAtIndex(long long index) {
    std::string question = kDeleteVoiceQuestion;
    if (index != kVoiceIndex) {
        if (index < 0 || static_cast<std::size_t>(index) >= selectedDocArray_->size()) return;
        question =
            filled(kDeleteDocumentQuestion,
                   textOf((*selectedDocArray_)[static_cast<std::size_t>(index)]->fileName()));
    }
    delAttachmentActionSheet_ = std::make_shared<platform::ActionSheet>(
        question, platform::WeakRef<platform::ActionSheetDelegate>(this), std::string(kCancelTitle),
        std::string(kDeleteTitle));
    delAttachmentActionSheet_->setTag(static_cast<long>(index));
    delAttachmentActionSheet_->showInView(view().get());
}

void ZoneCommonCreateTopicViewController::actionSheet_clickedButtonAtIndex(
    platform::ActionSheet& sheet, long index) {
    if (&sheet != delAttachmentActionSheet_.get()) {
        KibTopicComposerViewController::actionSheet_clickedButtonAtIndex(sheet, index);
        return;
    }
    if (index != sheet.destructiveButtonIndex()) return;
    const long row = sheet.tag();
    if (row == kVoiceIndex) {
        uploadAttachmentsView_->removeVoiceAttachment();
        voiceRecordAttachment_.reset();
    } else if (row >= 0 && static_cast<std::size_t>(row) < selectedDocArray_->size()) {
        selectedDocArray_->erase(selectedDocArray_->begin() + row);
        uploadAttachmentsView_->removeAttachmentAtIndex(row);
        if (auto picker = docListVC_.lock()) picker->reloadTableAtIndex(row);
    }
    refreshContentSize();
}
