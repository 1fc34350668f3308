/*
 * Builds the quick-post bar and turns touches on it into calls to the shared recorder and the
 * bar's owner. Pressing the talk button turns the drawer pans and the switch off and starts a
 * recording; dragging out of the button and back moves between the cancel warning and normal
 * recording. Each way the touch can end turns the pans and the switch on again. A release inside
 * hands the clip to the owner, or takes the cancel path when there is no clip. The owner is held
 * weakly and asked through answers() before it is told anything.
 */
#include "app/composer/KibVoiceInputView.h"

#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/ZoneMenuManager.h"
#include "app/composer/JixVoiceRecorder.h"
#include "app/training/MenuManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"

using platform::Rect;
namespace events = platform::control_events;
namespace state = platform::control_state;
using Operation = KibVoiceInputViewDelegate::Operation;

namespace {

// The places of a bar 320 points wide; on a wider one the camera keeps to the right edge and the
// wide buttons take the room between.
constexpr double kNarrowWidth = 320;
// On a bar 320 wide the camera starts at x 270 and a wide button runs from 60 to 260, which leaves
// 10 points between them. On one 375 wide they become 325 and 60 to 315: the gap stays and the
// button grows by 55.
constexpr double kCameraFromRight = kNarrowWidth - 270;
constexpr double kWideX = 60;
constexpr double kWideMargin = kNarrowWidth - 200;
constexpr double kCap = 10;

// Keeps 10 points at the ends unstretched, so the button's picture fits any bar width. A picture
// that is not found gives null instead of being asked to stretch.
std::shared_ptr<const platform::Image> stretched(const char* name) {
    auto image = platform::Image::imageNamed(name);
    return image ? image->stretchableImageWithLeftCapWidth(kCap, kCap) : nullptr;
}

// Both settings move together: while the talk button is held the pan neither recognizes the finger
// nor cancels the touch the button is following.
void setPan(platform::DrawerController* drawer, bool enabled) {
    if (!drawer) return;
    drawer->panGesture().setEnabled(enabled);
    drawer->panGesture().setCancelsTouchesInView(enabled);
}

}  // namespace

KibVoiceInputView::KibVoiceInputView(const Rect& frame) : View(frame) {
    const double w = frame.size.width, h = frame.size.height;
    auto background = std::make_shared<platform::ImageView>(Rect(0, 0, w, h));
    background->setImage(platform::Image::imageNamed(kBackgroundImage));
    addSubview(background);
    auto line = std::make_shared<platform::View>(Rect(0, 0, w, 1));
    line->setBackgroundColor(platform::Color::fromRGB255(224, 224, 224));
    addSubview(line);

    cameraButton_ = std::make_shared<platform::Button>(Rect(w - kCameraFromRight, 0, 40, h));
    cameraButton_->setImage(platform::Image::imageNamed(kCameraImage), state::Normal);
    cameraButton_->setImage(platform::Image::imageNamed(kCameraPressedImage), state::Highlighted);
    cameraButton_->addTarget(this, &KibVoiceInputView::didCamera, events::TouchUpInside);
    addSubview(cameraButton_);

    switchButton_ = std::make_shared<platform::Button>(Rect(10, 0, 40, h));
    switchButton_->setImage(platform::Image::imageNamed(kVoiceImage), state::Normal);
    // Selected means talk mode, so the picture then shows the keyboard, the mode a tap goes back
    // to.
    switchButton_->setImage(platform::Image::imageNamed(kKeyboardImage), state::Selected);
    switchButton_->addTarget(this, &KibVoiceInputView::didSwitch, events::TouchUpInside);
    addSubview(switchButton_);

    voiceButton_ = makeWideButton(kHoldTitle);
    // Both wide buttons have the same frame. The bar starts with the text button showing, which
    // matches a switch that is not selected yet.
    voiceButton_->setHidden(true);
    // A press must end in one of the last two rows, because only their actions turn the pans and
    // the switch back on. TouchCancel is there for that reason: without it a touch taken away by
    // the system would leave them off and the recording running.
    const std::pair<platform::ControlEvents, void (KibVoiceInputView::*)()> holds[] = {
        {events::TouchDown, &KibVoiceInputView::didTouchDown},
        {events::TouchDragInside, &KibVoiceInputView::didDragInside},
        {events::TouchDragOutside, &KibVoiceInputView::didDragOutside},
        {events::TouchUpInside, &KibVoiceInputView::didTouchUpInside},
        {events::TouchUpOutside | events::TouchCancel, &KibVoiceInputView::didTouchUpOutside},
    };
    for (const auto& [event, action] : holds) voiceButton_->addTarget(this, action, event);
    addSubview(voiceButton_);

    textButton_ = makeWideButton(kTopicTitle);
    textButton_->addTarget(this, &KibVoiceInputView::didTextButton, events::TouchUpInside);
    addSubview(textButton_);
}

std::shared_ptr<platform::Button> KibVoiceInputView::makeWideButton(const char* title) const {
    auto button =
        std::make_shared<platform::Button>(Rect(kWideX, 7, frame().size.width - kWideMargin, 30));
    button->setTitle(title, state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
    button->setTitleColor(platform::Color::colorWithWhite(50 / 255.0), state::Normal);
    button->setBackgroundImage(stretched(kHoldImage), state::Normal);
    button->setBackgroundImage(stretched(kHoldPressedImage), state::Highlighted);
    return button;
}

// Asked for anew on each call and not kept, so that after the shared instances are reset the next
// touch works with the new recorder.
std::shared_ptr<JixVoiceRecorder> KibVoiceInputView::voiceRecorder() const {
    return JixVoiceRecorder::sharedInstence();
}

// Only the title changes; a tap reports the same operation to the owner in both cases.
void KibVoiceInputView::setIsAnnoucement(bool isAnnoucement) {
    isAnnoucement_ = isAnnoucement;
    textButton_->setTitle(isAnnoucement ? kAnnouncementTitle : kTopicTitle, state::Normal);
}

// False as well when the owner is gone, so callers must ask this before they use delegate(), which
// would be null then.
bool KibVoiceInputView::answers(Operation operation) const {
    auto delegate = delegate_.lock();
    return delegate && delegate->respondsTo(operation);
}

// The switch's selected state is flipped first and both buttons are then set from it, so exactly
// one of them shows.
void KibVoiceInputView::didSwitch() {
    switchButton_->setSelected(!switchButton_->isSelected());
    voiceButton_->setHidden(!switchButton_->isSelected());
    textButton_->setHidden(switchButton_->isSelected());
}

void KibVoiceInputView::didCamera() {
    if (answers(Operation::VoiceInputViewClickedCamera)) delegate()->voiceInputViewClickedCamera();
}

void KibVoiceInputView::didTextButton() {
    if (answers(Operation::VoiceInputViewClickedTextButton))
        delegate()->voiceInputViewClickedTextButton();
}

void KibVoiceInputView::setDrawerPans(bool enabled) {
    // A drawer not made yet is left alone: asking the class menu for its container would make
    // one.
    setPan(MenuManager::sharedInstence()->keptMenuController().get(), enabled);
    setPan(ZoneMenuManager::shared()->menuController().get(), enabled);
}

void KibVoiceInputView::didTouchDown() {
    setDrawerPans(false);
    voiceRecorder()->startRecording();
    // A tap on the switch by another finger would hide the talk button in the middle of a
    // recording.
    switchButton_->setEnabled(false);
}

// Comes for each move of the finger over the button, not just when it returns from outside, so the
// recorder gets this call many times in one recording.
void KibVoiceInputView::didDragInside() {
    voiceRecorder()->keepRecording();
}

// Only warns. The recording is dropped on release, in didTouchUpOutside, and moving back inside
// before that keeps it.
void KibVoiceInputView::didDragOutside() {
    voiceRecorder()->willCancelRecording();
}

void KibVoiceInputView::didTouchUpInside() {
    setDrawerPans(true);
    auto clip = voiceRecorder()->stopRecording();
    if (!clip) {
        // With no clip, for instance after a press shorter than a second, the touch ends like a
        // release outside, which also enables the switch. The pans are turned on a second time
        // there, to no further effect.
        didTouchUpOutside();
        return;
    }
    // The duration goes on as text in milliseconds, "3000" for three seconds. The owner is called
    // while the switch is still disabled.
    if (answers(Operation::VoiceInputViewEndRecordingWithPath))
        delegate()->voiceInputViewEndRecordingWithPath(
            (*clip)[JixVoiceRecorder::kVoicePathKey], (*clip)[JixVoiceRecorder::kVoiceDurationKey]);
    switchButton_->setEnabled(true);
}

// Also reached from didTouchUpInside, where the recorder has already been told to stop before it
// is told to cancel.
void KibVoiceInputView::didTouchUpOutside() {
    setDrawerPans(true);
    voiceRecorder()->cancelRecording();
    switchButton_->setEnabled(true);
}
