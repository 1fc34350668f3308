#include "app/community/posting/KibCreateTopicViewController.h"

#include "app/community/model/KibTopic.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/model/KibPhoto.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

namespace {

constexpr long kCameraTag = 0;
constexpr long kLibraryTag = 1;
constexpr long kEmojiTag = 2;
constexpr double kToolBarHeight = 44;
constexpr double kStripHeight = 60;

nlohmann::json textOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json();
}

}  // namespace

KibCreateTopicViewController::KibCreateTopicViewController()
    : KibTopicComposerViewController(KibTopicEmojiRanges::Rules::classTopic,
                                     KibTopicPostPipeline::Kind::classTopic) {}

void KibCreateTopicViewController::viewDidLoad() {
    KibTopicComposerViewController::viewDidLoad();
    initNavigationBar(kNavigationTitle);
    initData();
    initView();
    view()->setBackgroundColor(platform::Color::whiteColor());
}

void KibCreateTopicViewController::initData() {}

void KibCreateTopicViewController::initView() {
    const double W = screenWidth();
    const double H = screenHeight();
    const double toolTop = H - 20 - 44 - 48;
    textView_ = std::make_shared<platform::TextView>(platform::Rect{10, 0, W - 20, toolTop});
    textView_->setBackgroundColor(platform::Color::whiteColor());
    textView_->setFont(platform::Font::systemFontOfSize(15));
    textView_->setTextColor(platform::Color::colorWithWhite(0.196));
    textView_->setDelegate(platform::WeakRef<platform::TextViewDelegate>(this));
    view()->addSubview(textView_);
    focusFirst(textView_);

    toolView_ = std::make_shared<platform::View>(platform::Rect{0, toolTop, W, kToolBarHeight});
    toolView_->setBackgroundColor(platform::Color::colorWithWhite(0.961));
    view()->addSubview(toolView_);
    const std::pair<const char*, const char*> pictures[] = {
        {"publish_btn_camera_normal", "publish_btn_camera_press"},
        {"publish_btn_photo_normal", "publish_btn_photo_press"},
        {"publish_btn_face_normal", "publish_btn_face_press"}};
    for (long tag = 0; tag < 3; ++tag) {
        auto button = makeToolButton(tag, W / 3, pictures[tag].first, pictures[tag].second);
        button->addTarget(this, &KibCreateTopicViewController::didToolButtonTouchUpInside,
                          platform::control_events::TouchUpInside);
    }

    photosView_ = std::make_shared<KibPhotosView>(
        platform::Rect{10, toolTop - kStripHeight - 55, 300, kStripHeight});
    photosView_->setDelegate(platform::WeakRef<KibPhotosViewDelegate>(this));
    photosView_->setHidden(true);
    view()->addSubview(photosView_);
    addEmojiView();
}

void KibCreateTopicViewController::setPhotoPath(const std::string& path) {
    photosView_->addPhoto(KibPhoto::initWithImagePath(path));
}

// The bar on the keyboard (or at the bottom), the strip above it, the text filling the rest.
void KibCreateTopicViewController::viewMoveToOrignY(double y, double duration) {
    animateToolBarMove(duration, [this, y] {
        auto bar = toolView_->frame();
        bar.origin.y = y - bar.size.height;
        toolView_->setFrame(bar);
        auto strip = photosView_->frame();
        strip.origin.y = bar.origin.y - strip.size.height;
        photosView_->setFrame(strip);
        auto text = textView_->frame();
        text.size.height = bar.origin.y - (photosView_->isHidden() ? 0 : strip.size.height);
        textView_->setFrame(text);
    });
}

void KibCreateTopicViewController::didToolButtonTouchUpInside(platform::Button& button) {
    if (button.tag() == kEmojiTag) {
        if (textView_->isFirstResponder()) textView_->resignFirstResponder();
        if (emojiView_->isAppeared()) {
            hideEmojiView();
        } else {
            showEmojiView();
        }
        return;
    }
    if (!mayPickPhotos()) return;
    using Source = platform::ImagePickerControllerSourceType;
    pickImageWithSourceType(button.tag() == kCameraTag ? Source::Camera : Source::PhotoLibrary,
                            false);
}

void KibCreateTopicViewController::pickedImageWithImagePath(const std::string& path) {
    textView_->endEditing(true);
    photosView_->addPhoto(KibPhoto::initWithImagePath(path));
    viewMoveToOrignY(restingToolBarBottom(), kSlideDuration);
}

void KibCreateTopicViewController::photosViewTapedAtIndex(long long index) {
    showPhotoBrowser(index);
}

void KibCreateTopicViewController::photosViewLongPressedAtIndex(long long index) {
    askToDeletePhotoAtIndex(index);
}

void KibCreateTopicViewController::removePhotoAtIndex(long long index) {
    photosView_->removePhotoAtIndex(index);
}

void KibCreateTopicViewController::prepareTopic() {
    if (!topic_) {
        topic_ = std::make_shared<KibTopic>();
        auto creator = std::make_shared<KibUser>();
        creator->setUserId(textOrNull(UserDefault::sharedUser()->userId()));
        topic_->setCreator(creator);
        topic_->setIsPost(topicRequestType_ == std::optional<std::string>(kBroadcastBoard));
    }
    topic_->setHasAttachment(false);
    std::vector<std::shared_ptr<KibAttachment>> attachments;
    topic_->setContent(textView_->text());
    topic_->setTopicType("01");
    for (const auto& path : photoPaths()) {
        auto attachment = std::make_shared<KibAttachment>();
        attachment->setAttachmentType("image");
        attachment->setAttachmentPath(path);
        attachment->setDesc(halfSizeDesc(path));
        attachments.push_back(attachment);
    }
    topic_->setHasAttachment(!attachments.empty());
    topic_->setAttachments(attachments);
}

void KibCreateTopicViewController::didCreateButtonClicked() {
    if (!pipeline_->isRequestFinished()) return;
    const std::string text = textView_->text();
    if (text.empty() && photosView_->photos().empty()) {
        platform::StatusOverlay::showErrorWithStatus(kEmptyContent);
        return;
    }
    prepareTopic();
    if (platform::Utf16::length(text) > kMostUnits) {
        platform::StatusOverlay::showErrorWithStatus(kTooLong);
        return;
    }
    pipeline_->begin();
    platform::WeakRef<KibCreateTopicViewController> weak(this);
    auto topic = topic_;
    auto classId = courseId_;
    pipeline_->uploadAttachments(
        topic_->attachments().value_or(KibTopicPostPipeline::Attachments{}),
        [topic, classId](std::function<void()> sent, KibHTTPEngine::ErrorBlock failed) {
            return KibHTTPEngine::sharedEngine()->createTopic(
                topic, classId, [sent](const KibHTTPEngine::PostedText&) { sent(); },
                std::move(failed));
        },
        [weak] {
            if (auto page = weak.lock()) page->createTopicSuccess();
        });
}

void KibCreateTopicViewController::createTopicSuccess() {
    if (auto delegate = delegate_.lock()) delegate->createTopicViewControllerCreateTopicSuccess();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
