#include "app/community/posting/KibTopicComposerViewController.h"

#include "app/composer/DruPhotoAdapter.h"
#include "app/composer/DruPhotoBrowserAdapter.h"
#include "app/composer/model/KibAttachment.h"
#include "app/composer/model/KibPhoto.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// The keyboard's own curve, from where the bar is now.
constexpr platform::AnimationOptions kToolBarCurve =
    (7ull << 16) | platform::animation_options::BeginFromCurrentState;

}  // namespace

KibTopicComposerViewController::KibTopicComposerViewController(KibTopicEmojiRanges::Rules rules,
                                                               KibTopicPostPipeline::Kind kind)
    : emojiRanges_(rules), pipeline_(std::make_shared<KibTopicPostPipeline>(kind)) {}

double KibTopicComposerViewController::screenHeight() {
    return platform::Screen::mainScreen().bounds().height();
}

double KibTopicComposerViewController::screenWidth() {
    return platform::Screen::mainScreen().bounds().width();
}

void KibTopicComposerViewController::initNavigationBar(const std::string& title) {
    setTitle(title);
    setLeftBarButtonBack();
    createButton_ = std::make_shared<platform::Button>(platform::Rect{0, 0, 40, 28});
    createButton_->setTitle(std::string(kPostTitle), platform::control_state::Normal);
    createButton_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    createButton_->titleLabel()->setFont(platform::Font::systemFontOfSize(17));
    createButton_->setTitleEdgeInsets({0, 10, 0, -10});
    createButton_->addTarget(this, &KibTopicComposerViewController::didCreateButtonClicked,
                             platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(createButton_));
}

void KibTopicComposerViewController::addEmojiView() {
    emojiView_ = std::make_shared<JixEmojiView>(
        platform::Rect{0, screenHeight() - 64, screenWidth(), kEmojiHeight},
        platform::WeakRef<JixEmojiViewDelegate>(this));
    view()->addSubview(emojiView_);
}

std::shared_ptr<platform::Button> KibTopicComposerViewController::makeToolButton(
    long tag, double width, const char* normal, const char* pressed) {
    auto button = std::make_shared<platform::Button>(
        platform::Rect{static_cast<double>(tag) * width, 0, width, 44});
    button->setTag(tag);
    button->setImage(platform::Image::imageNamed(normal), platform::control_state::Normal);
    button->setImage(platform::Image::imageNamed(pressed), platform::control_state::Highlighted);
    toolView_->addSubview(button);
    return button;
}

void KibTopicComposerViewController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    addKeyboardObserver();
}

void KibTopicComposerViewController::viewDidAppear(bool animated) {
    TemplateViewController::viewDidAppear(animated);
    if (auto field = focusOnAppear_.lock()) field->becomeFirstResponder();
    focusOnAppear_.reset();
}

void KibTopicComposerViewController::focusFirst(const std::shared_ptr<platform::View>& field) {
    if (!field->becomeFirstResponder()) focusOnAppear_ = field;
}

// Leaving the page, or covering it with a picker or the photo browser, ends the attempt.
void KibTopicComposerViewController::viewWillDisappear(bool animated) {
    removeKeyboardObserver();
    textView_->endEditing(true);
    pipeline_->cancel();
    TemplateViewController::viewWillDisappear(animated);
}

void KibTopicComposerViewController::keyboardWillMoveFrom(double, double to, double duration) {
    if (to <= kKeyboardShownTop) hideEmojiView();
    if (!keepsToolBarStill()) viewMoveToOrignY(to - 64, duration);
}

void KibTopicComposerViewController::animateToolBarMove(double duration,
                                                        std::function<void()> moves) {
    platform::View::animateWithDuration(duration, 0, kToolBarCurve, moves, nullptr);
}

void KibTopicComposerViewController::showEmojiView() {
    if (emojiView_->isAppeared()) return;
    emojiView_->showEmojiView();
    viewMoveToOrignY(restingToolBarBottom() - kEmojiHeight, kSlideDuration);
}

void KibTopicComposerViewController::hideEmojiView() {
    if (!emojiView_->isAppeared()) return;
    emojiView_->hideEmojiView();
    viewMoveToOrignY(restingToolBarBottom(), kSlideDuration);
}

void KibTopicComposerViewController::emojiView_didEmojiClickedWithCode(JixEmojiView&,
                                                                       const std::string& code,
                                                                       const std::string&) {
    const std::string text = textView_->text();
    if (code == JixEmojiView::kSendCode) {
        if (!text.empty()) didCreateButtonClicked();
        return;
    }
    if (code == JixEmojiView::kDeleteCode) {
        if (text.empty()) return;
        textView_->setText(emojiRanges_.deleteKey(text));
    } else {
        textView_->setText(emojiRanges_.appendCode(text, code));
    }
    scrollTextToEnd();
}

void KibTopicComposerViewController::scrollTextToEnd() {
    textView_->scrollRangeToVisible({platform::Utf16::length(textView_->text()), 0});
}

bool KibTopicComposerViewController::textView(platform::TextView& view, platform::Utf16Range range,
                                              const std::string& replacement) {
    const auto edit = emojiRanges_.shouldChange(view.text(), range, replacement);
    if (edit.allow) return true;
    if (edit.text) {
        view.setText(*edit.text);
        view.setSelectedRange({edit.caret, 0});
    }
    return false;
}

bool KibTopicComposerViewController::mayPickPhotos() {
    if (isPhotoGridFull()) {
        platform::StatusOverlay::showErrorWithStatus(kTooManyPhotos);
        return false;
    }
    hideEmojiView();
    return true;
}

std::vector<std::string> KibTopicComposerViewController::photoPaths() const {
    std::vector<std::string> paths;
    for (const auto& photo : photos()) paths.push_back(photo->imagePath().value_or(""));
    return paths;
}

std::string KibTopicComposerViewController::halfSizeDesc(const std::string& path) {
    const auto image = platform::Image::imageWithContentsOfFile(path);
    if (!image) return KibAttachment::descWithImageSize(0, 0);
    return KibAttachment::descWithImageSize(image->size().width, image->size().height);
}

void KibTopicComposerViewController::showPhotoBrowser(long long index) {
    std::vector<std::shared_ptr<DruPhotoAdapter>> photos;
    for (const auto& path : photoPaths()) {
        auto photo = platform::make<DruPhotoAdapter>();
        photo->initWithFilePath(path);
        photos.push_back(photo);
    }
    auto browser = std::make_shared<DruPhotoBrowserAdapter>();
    browser->initWithPhotos(photos, platform::WeakRef<platform::ViewController>(this),
                            platform::WeakRef<DruPhotoBrowserAdapterDelegate>(this));
    browser->showBrowserWithType(DruPhotoBrowserAdapter::kPresented, index, true);
}

void KibTopicComposerViewController::askToDeletePhotoAtIndex(long long index) {
    deleteIndex_ = index;
    delPhotoActionSheet_ = std::make_shared<platform::ActionSheet>(
        kDeletePhotoQuestion, platform::WeakRef<platform::ActionSheetDelegate>(this),
        std::string(kCancelTitle), std::string(kDeleteTitle));
    delPhotoActionSheet_->showInView(view().get());
}

void KibTopicComposerViewController::actionSheet_clickedButtonAtIndex(platform::ActionSheet& sheet,
                                                                      long index) {
    if (&sheet == delPhotoActionSheet_.get() && index == sheet.destructiveButtonIndex())
        removePhotoAtIndex(deleteIndex_);
}
