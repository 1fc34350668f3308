// The circle topic list's quick post: camera, album, text and voice.
#include "app/community/KibClassDataBase.h"
#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/pages/ZoneCommonTopicViewController.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/community/pages/ZoneVoicePost.h"
#include "app/composer/KibVoiceInputView.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/picker/ZelImagePickerController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibUploadResult.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetsLibrary.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

namespace {

using Localized = ZoneTopicSocialActions;
// These match the order of the titles that voiceInputViewClickedCamera gives the sheet; reordering
// them there means changing the numbers here.
constexpr long kCameraButton = 0;
constexpr long kAlbumButton = 1;

// Keeps the difference between missing and empty: no value becomes JSON null, while "" stays an
// empty string.
nlohmann::json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

}  // namespace

void ZoneCommonTopicViewController::addQuickPostBar() {
    const auto bounds = view()->bounds();
    // The bar takes the strip at the bottom that viewDidLoad cuts from the table with the same
    // kBarHeight. In a view 600 high, a bar of 50 would start at 550.
    voiceInputView_ = std::make_shared<KibVoiceInputView>(
        platform::Rect{0, bounds.height() - kBarHeight, bounds.width(), kBarHeight});
    voiceInputView_->setDelegate(platform::WeakRef<KibVoiceInputViewDelegate>(this));
    voiceInputView_->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin |
                                         platform::autoresizing::FlexibleWidth);
    view()->addSubview(voiceInputView_);
}

// A post through the creation page names its category; the list follows the one it shows.
void ZoneCommonTopicViewController::observeCreatedTopics() {
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
    // The token is kept so that the destructor can remove the observer.
    createdObservation_ = platform::NotificationCenter::defaultCenter().addObserver(
        this, kCreatedNotification, nullptr, [weak](const platform::Notification& notification) {
            auto page = weak.lock();
            if (!page) return;
            const auto* value = notification.find("categoryId");
            // A missing or non-text category becomes "", the same value used when no category is
            // open, so those two match and refresh the list. A post to "7" while "9" is open does
            // nothing here.
            const std::string posted = value && value->text() ? *value->text() : "";
            if (posted == ZoneMenuManager::shared()->categoryId().value_or(""))
                page->createTopicViewControllerCreateTopicSuccess();
        });
}

// Every optional call of the voice bar is claimed, whatever operation is asked about.
bool ZoneCommonTopicViewController::respondsTo(KibVoiceInputViewDelegate::Operation) const {
    return true;
}

void ZoneCommonTopicViewController::voiceInputViewClickedCamera() {
    auto sheet = std::make_shared<platform::ActionSheet>(
        "", platform::WeakRef<platform::ActionSheetDelegate>(this), Localized::localized("取消"),
        std::nullopt,
        std::vector<std::string>{Localized::localized("拍照"),
                                 Localized::localized("从手机相册选择")});
    sheet->showInView(view().get());
}

// Without a camera the album still opens: the library needs none.
void ZoneCommonTopicViewController::actionSheet_clickedButtonAtIndex(platform::ActionSheet&,
                                                                     long index) {
    using Source = platform::ImagePickerControllerSourceType;
    // With no camera, index 0 fails this test and the next one, so the tap does nothing; the same
    // goes for any index other than these two.
    if (index == kCameraButton &&
        platform::ImagePickerController::isSourceTypeAvailable(Source::Camera)) {
        pickImageWithSourceType(Source::Camera, false);
    } else if (index == kAlbumButton) {
        pickImageWithLibrary();
    }
}

void ZoneCommonTopicViewController::imagePickerController_didFinishPickingMediaWithInfo(
    platform::ImagePickerController& picker, const platform::ImagePickerMediaInfo& info) {
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
    // Saving finishes later, when the picker may be gone, so the callback holds it weakly, like
    // the page.
    platform::WeakRef<platform::ViewController> pickerRef(
        static_cast<platform::ViewController*>(&picker));
    // The shot is saved to the library first because the creation page receives photos as library
    // addresses; savedCameraPhoto then turns the new address into an asset.
    ZelImagePickerController::defaultAssetsLibrary()->writeImageToSavedPhotosAlbum(
        info.originalImage, info.mediaMetadata,
        [weak, pickerRef](const std::string& assetURL, const std::optional<std::string>& error) {
            auto page = weak.lock();
            if (!page) return;
            if (!error) return page->savedCameraPhoto(assetURL, pickerRef);
            // A photo that is not in the library is handed to nobody.
            platform::StatusOverlay::showErrorWithStatus(*error);
            if (auto open = pickerRef.lock()) open->dismissViewControllerAnimated(true, nullptr);
        });
}

void ZoneCommonTopicViewController::savedCameraPhoto(
    const std::string& assetURL, platform::WeakRef<platform::ViewController> picker) {
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
    ZelImagePickerController::defaultAssetsLibrary()->assetForURL(
        assetURL,
        [weak, picker](const std::shared_ptr<platform::Asset>& asset) {
            auto page = weak.lock();
            if (!page || !asset) return;
            // The picker is closed before pickedPhotos pushes the creation page; from there a
            // camera shot follows the same path as album photos.
            if (auto open = picker.lock()) open->dismissViewControllerAnimated(true, nullptr);
            page->pickedPhotos({asset});
        },
        [](const std::string&) {});
}

void ZoneCommonTopicViewController::pickImageWithLibrary() {
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
    // One callback covers both failure and cancelling, and the other delivers the chosen assets.
    // The picker is kept in a member so that both can dismiss it.
    imagePickerController_ = ZelImagePickerController::initWithDelegate_failureBlock(
        platform::WeakRef<ZelImagePickerControllerDelegate>(this),
        [weak](const std::optional<std::string>& error) {
            auto page = weak.lock();
            if (!page || !page->imagePickerController_) return;
            platform::WeakRef<ZelImagePickerController> picker(page->imagePickerController_);
            // No error text means the user cancelled: the picker goes at once, without animation.
            // A real error dismisses it only after kPickerErrorDelay.
            if (!error) {
                KIB_LOG_INFO(kCancelledLog);
                page->imagePickerController_->dismissViewControllerAnimated(false, nullptr);
                return;
            }
            platform::RunLoop::main().postAfter(kPickerErrorDelay, [picker] {
                if (auto open = picker.lock()) open->dismissViewControllerAnimated(true, nullptr);
            });
        },
        [weak](const Assets& assets) {
            auto page = weak.lock();
            if (!page) return;
            if (page->imagePickerController_)
                page->imagePickerController_->dismissViewControllerAnimated(true, nullptr);
            page->pickedPhotos(assets);
        },
        kMostPhotos, false, std::nullopt, false);
    presentViewController(imagePickerController_, true, nullptr);
}

std::optional<bool>
ZoneCommonTopicViewController::zelImagePickerController_shouldDisplaySelectionInformation(
    ZelImagePickerController&, int) {
    return false;
}

std::optional<bool>
ZoneCommonTopicViewController::zelImagePickerController_shouldShowToolbarForManagingTheSelection(
    ZelImagePickerController&, int) {
    return false;
}

// The meeting point of camera and album. The selection is replaced before the page opens, because
// openCreationPage reads selectedPhotos_.
void ZoneCommonTopicViewController::pickedPhotos(const Assets& assets) {
    selectedPhotos_ = assets;
    openCreationPage(true);
}

void ZoneCommonTopicViewController::voiceInputViewClickedTextButton() {
    // False keeps photos from an earlier pick, still held in selectedPhotos_, out of a text post.
    openCreationPage(false);
}

// The creation page gets the circle and category the context holds now, and the photos as
// their library addresses.
void ZoneCommonTopicViewController::openCreationPage(bool withPhotos) {
    auto menu = ZoneMenuManager::shared();
    // Both keys are present even without a circle or category; their value is then null.
    KibPageArguments arguments{{"circleId", textOrNull(menu->circleId())},
                               {"categoryId", textOrNull(menu->categoryId())}};
    if (withPhotos) {
        auto photos = nlohmann::json::array();
        // Null assets are skipped, so the array can be shorter than the selection: three assets
        // with one null give two addresses.
        for (const auto& asset : selectedPhotos_)
            if (asset) photos.push_back(asset->url());
        arguments["selectedPhotos"] = photos;
    }
    KibPageLinks links;
    links.listener = platform::sharedFrom(this);
    pushPage(KibPageRegistry::shared().pageWithClassName(kCreatePage, arguments, links));
}

void ZoneCommonTopicViewController::voiceInputViewEndRecordingWithPath(
    const std::string& path, const std::string& duration) {
    // The clip is made before the upload, which takes it as an argument and hands a clip on to
    // uploaded.
    attachmentNew_ = ZoneVoicePost::clipWithPath(path, duration);
    uploadResourceWithPath(path, kVoiceUploadType);
}

void ZoneCommonTopicViewController::uploadResourceWithPath(const std::string& path,
                                                           const std::string& type) {
    // The request is kept so that cancelQuickPost can stop it when the page disappears.
    uploadResourceRequest_ = ZoneVoicePost::upload(
        path, type, attachmentNew_, platform::WeakRef<platform::Object>(this),
        [this](const std::shared_ptr<KibAttachment>& clip,
               const std::shared_ptr<KibUploadResult>& result) { uploaded(clip, result); });
}

void ZoneCommonTopicViewController::uploaded(const std::shared_ptr<KibAttachment>& clip,
                                             const std::shared_ptr<KibUploadResult>& result) {
    // Without a clip there is nothing to post, so the chain ends here and createTopic is not
    // called.
    if (!clip) return;
    if (result) {
        // The address and id from the upload are put on the clip before the topic is sent, so the
        // post refers to the stored file.
        clip->setAttachmentUrl(result->download_url());
        clip->setResourceId(result->file_id());
    }
    auto topic = std::make_shared<ZoneTopic>();
    topic->setReviewCount(0);
    topic->setVoteCount(0);
    topic->setVoted(false);
    topic->setIsPost(false);
    topic->setHasAttachment(true);
    topic->setTopicType("01");
    // Seconds become whole milliseconds: 12.3456 turns into 12345.
    topic->setCreatedTime(static_cast<long long>(platform::RunLoop::main().now() * 1000));
    auto creator = std::make_shared<KibUser>();
    creator->setUserId(textOrNull(UserDefault::sharedUser()->userId()));
    topic->setCreator(creator);
    // The category is the one open when the upload ends, not when the recording stopped.
    topic->setCategoryId(textOrNull(ZoneMenuManager::shared()->categoryId()));
    topic->setAttachments(std::vector<std::shared_ptr<KibAttachment>>{clip});
    createTopic(topic);
}

void ZoneCommonTopicViewController::createTopic(const std::shared_ptr<ZoneTopic>& topic) {
    // Row 0 exists only when there are topics; scrolling an empty table to it would name a missing
    // row.
    if (!topics_.empty())
        topicTable_->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0),
                                            platform::TableViewScrollPosition::Top, false);
    platform::WeakRef<ZoneCommonTopicViewController> weak(this);
    createTopicRequest_ = ZoneHTTPEngine::sharedEngine()->createTopic(
        topic, ZoneMenuManager::shared()->circleId(),
        [weak](const std::optional<std::string>&) {
            auto page = weak.lock();
            if (!page) return;
            platform::StatusOverlay::showSuccessWithStatus(Localized::localized("PublishSuccess"));
            // The new topic is not inserted by hand: the list is fetched again from its start,
            // through the same method that observeCreatedTopics calls.
            page->createTopicViewControllerCreateTopicSuccess();
        },
        // A failed post only takes the busy overlay away.
        [weak](const OrvRequestError&) {
            if (weak.lock()) platform::StatusOverlay::dismiss();
        });
}

// Called from viewWillDisappear. Either request may be null when no voice post has got that far.
void ZoneCommonTopicViewController::cancelQuickPost() {
    if (uploadResourceRequest_) uploadResourceRequest_->cancel();
    if (createTopicRequest_) createTopicRequest_->cancel();
}
