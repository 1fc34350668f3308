/*
 * Builds the recording overlay and switches it between its looks: recording, warning before a
 * cancel, and too short. startRecord puts it on the key window and makes the application ignore
 * touches; stopRecord, cancelRecord and the end of the too-short fade all go through leaveWindow,
 * which gives the touches back. onScreen_ keeps those two application calls in pairs, and shown_
 * lets a fade that ends late notice that a newer recording has taken the overlay over.
 */
#include "app/composer/JixVoiceView.h"

#include "platform/ui/AffineTransform.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

using platform::Rect;

namespace {

constexpr double kCornerRadius = 5;
// Three quarters of a turn: the level bars stand upright beside the microphone.
constexpr double kLevelTurn = 4.71238899;

std::shared_ptr<platform::ImageView> imageView(const Rect& frame, const char* name) {
    auto view = std::make_shared<platform::ImageView>(frame);
    view->setImage(platform::Image::imageNamed(name));
    return view;
}

}  // namespace

JixVoiceView::JixVoiceView(const Rect& frame) : View(frame) {
    layer().setCornerRadius(kCornerRadius);
    setClipsToBounds(true);
    setBackgroundColor(platform::Color::colorWithRed(0, 0, 0, 0.7));
    // Everything is placed from the middle of the width. In a box kSide (140) wide c is 70, so the
    // warning picture spans x 20 to 120 and the microphone 30 to 70. The level's frame is the one
    // before its turn.
    const double c = frame.size.width / 2;
    detect_ = imageView(Rect(c - 50, 10, 100, 100), kCancelImage);
    phone_ = imageView(Rect(c - 40, 10, 40, 100), kHintImage);
    level_ = imageView(Rect(c - 10, 60, 80, 30), kFirstLevelImage);
    level_->setTransform(platform::AffineTransform::rotation(kLevelTurn));
    info_ = std::make_shared<platform::Label>(Rect(c - 60, 115, 120, 20));
    info_->setTextAlignment(platform::TextAlignment::Center);
    info_->setTextColor(platform::Color::whiteColor());
    info_->setFont(platform::Font::systemFontOfSize(13));
    info_->setBackgroundColor(platform::Color::clearColor());
    info_->layer().setCornerRadius(kCornerRadius);
    info_->setClipsToBounds(true);
    // The casts give the braced list one element type; without them the loop could not deduce it.
    for (const auto& view :
         {std::static_pointer_cast<View>(detect_), std::static_pointer_cast<View>(phone_),
          std::static_pointer_cast<View>(level_), std::static_pointer_cast<View>(info_)})
        addSubview(view);
}

// The number is not padded: 5 gives "bottleRecordingSignal005", the same as kFirstLevelImage,
// while 10 gives "bottleRecordingSignal0010".
std::string JixVoiceView::levelImageName(std::int64_t volume) {
    return "bottleRecordingSignal00" + std::to_string(volume);
}

// The warning picture covers the same area as the microphone and the level, so one side is hidden
// whenever the other shows.
void JixVoiceView::showRecording(bool recording) {
    phone_->setHidden(!recording);
    detect_->setHidden(recording);
    level_->setHidden(!recording);
}

void JixVoiceView::startRecord() {
    info_->setText(kSlideUpText);
    showRecording(true);
    // A too-short fade leaves the view at alpha 0, so a new start has to bring it back.
    setAlpha(1);
    ++shown_;
    auto* window = platform::Application::sharedApplication().keyWindow();
    if (!window) return;
    window->addSubview(sharedFrom<View>(this));
    // A start during a fade finds the overlay still on screen. Asking a second time would leave
    // the application deaf to touches, since leaveWindow ends the ignoring only once.
    if (!onScreen_) platform::Application::sharedApplication().beginIgnoringInteractionEvents();
    onScreen_ = true;
}

void JixVoiceView::keepRecord() {
    info_->setText(kSlideUpText);
    info_->setBackgroundColor(platform::Color::clearColor());
    showRecording(true);
}

void JixVoiceView::willCancelRecord() {
    info_->setText(kReleaseText);
    info_->setBackgroundColor(platform::Color::colorWithRed(0.5, 0.1, 0.1, 1));
    showRecording(false);
    // recordTooShort puts its own picture into this same image view, so the cancel picture is set
    // again each time.
    detect_->setImage(platform::Image::imageNamed(kCancelImage));
}

void JixVoiceView::recordTooShort() {
    info_->setText(kTooShortText);
    showRecording(false);
    detect_->setImage(platform::Image::imageNamed(kTooShortImage));
    // The count is copied now and compared when the fade ends. If it was 3 and a new start made it
    // 4, the end of the old fade does nothing and the overlay stays up for the new recording.
    const auto shown = shown_;
    platform::WeakRef<JixVoiceView> weak(this);
    View::animateWithDuration(
        kFadeDuration, [this] { setAlpha(0); },
        [weak, shown](bool) {
            auto view = weak.lock();
            if (view && view->shown_ == shown) view->leaveWindow();
        });
}

void JixVoiceView::stopRecord() {
    leaveWindow();
}

void JixVoiceView::cancelRecord() {
    leaveWindow();
}

// May run when the overlay is already gone: the flag then keeps it from ending an ignoring that it
// did not begin.
void JixVoiceView::leaveWindow() {
    removeFromSuperview();
    if (onScreen_) platform::Application::sharedApplication().endIgnoringInteractionEvents();
    onScreen_ = false;
}

void JixVoiceView::setVolume(std::int64_t volume) {
    // volume_ starts at 0, so without volumeShown_ a first reading of 0 would pass for already
    // shown and leave the first level picture up.
    if (volumeShown_ && volume == volume_) return;
    volume_ = volume;
    volumeShown_ = true;
    // The same picture again is left as it is: nothing to lay out or draw anew.
    const auto& image = levelImage(volume);
    if (level_->image() != image) level_->setImage(image);
}

// The test is for the key, not the picture, so a level whose lookup gave null is remembered too
// and not looked up again. The returned reference stays valid because map entries do not move and
// none is erased here.
const std::shared_ptr<const platform::Image>& JixVoiceView::levelImage(std::int64_t volume) {
    auto it = levelImages_.find(volume);
    if (it == levelImages_.end())
        it =
            levelImages_.emplace(volume, platform::Image::imageNamed(levelImageName(volume))).first;
    return it->second;
}
