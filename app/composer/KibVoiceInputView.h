#pragma once

#include <memory>

#include "app/composer/KibVoiceInputViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class JixVoiceRecorder;

namespace platform {
class Button;
}

// The quick-post bar under the topic lists of a class and of a circle: a camera button, and a
// wide button that opens the topic editor or, after the switch, a hold-to-talk button that
// records a voice clip with the shared recorder. While the finger holds the talk button the two
// side drawers' pans are off, so a sideways finger neither opens a drawer nor ends the touch.
// A touch that the system cancels ends like a release outside the button: the recording is
// thrown away and the window, the switch and the drawers come back.
class KibVoiceInputView : public platform::View {
  public:
    static constexpr const char* kBackgroundImage = "input_bg";
    static constexpr const char* kCameraImage = "input_camera2_normal";
    static constexpr const char* kCameraPressedImage = "input_camera2_press";
    static constexpr const char* kVoiceImage = "input_voice_normal";
    static constexpr const char* kKeyboardImage = "input_keyboard_normal";
    static constexpr const char* kHoldImage = "input_holdon_normal";
    static constexpr const char* kHoldPressedImage = "input_holdon_press";
    static constexpr const char* kHoldTitle = "按住说话";
    static constexpr const char* kTopicTitle = "发布新话题";
    static constexpr const char* kAnnouncementTitle = "发布新公告";

    explicit KibVoiceInputView(const platform::Rect& frame);

    bool isAnnoucement() const { return isAnnoucement_; }
    void setIsAnnoucement(bool isAnnoucement);
    std::shared_ptr<KibVoiceInputViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<KibVoiceInputViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::shared_ptr<platform::Button>& voiceButton() const { return voiceButton_; }
    const std::shared_ptr<platform::Button>& textButton() const { return textButton_; }
    const std::shared_ptr<platform::Button>& switchButton() const { return switchButton_; }
    const std::shared_ptr<platform::Button>& cameraButton() const { return cameraButton_; }
    std::shared_ptr<JixVoiceRecorder> voiceRecorder() const;

  private:
    std::shared_ptr<platform::Button> makeWideButton(const char* title) const;
    void didSwitch();
    void didCamera();
    void didTextButton();
    void didTouchDown();
    void didDragInside();
    void didDragOutside();
    void didTouchUpInside();
    void didTouchUpOutside();
    // Turns both drawers' pans on or off, with their touch cancelling.
    static void setDrawerPans(bool enabled);
    bool answers(KibVoiceInputViewDelegate::Operation operation) const;

    bool isAnnoucement_ = false;
    platform::WeakRef<KibVoiceInputViewDelegate> delegate_;
    std::shared_ptr<platform::Button> voiceButton_;
    std::shared_ptr<platform::Button> textButton_;
    std::shared_ptr<platform::Button> switchButton_;
    std::shared_ptr<platform::Button> cameraButton_;
};
