#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/ui/View.h"

namespace platform {
class Image;
class ImageView;
class Label;
}  // namespace platform

// The overlay shown over the screen while a voice clip is recorded: the microphone with the
// level, the hint to slide up to cancel, the release-to-cancel warning and the too-short note.
// While it is on the key window the application takes no new touches; the finger that holds the
// talk button goes on.
class JixVoiceView : public platform::View {
  public:
    static constexpr double kSide = 140;
    static constexpr const char* kCancelImage = "rcd_cancel_icon";
    static constexpr const char* kHintImage = "voice_rcd_hint";
    static constexpr const char* kTooShortImage = "voice_too_short";
    static constexpr const char* kFirstLevelImage = "bottleRecordingSignal005";
    static constexpr const char* kSlideUpText = "手指上滑，取消发送";
    static constexpr const char* kReleaseText = "松开手指，取消发送";
    static constexpr const char* kTooShortText = "时间太短";
    static constexpr double kFadeDuration = 1;

    explicit JixVoiceView(const platform::Rect& frame);

    void startRecord();
    void keepRecord();
    void willCancelRecord();
    // Fades out over a second, then leaves the window.
    void recordTooShort();
    void stopRecord();
    void cancelRecord();
    void setVolume(std::int64_t volume);
    std::int64_t volume() const { return volume_; }

    // The level picture's name for a level: the prefix "bottleRecordingSignal00" and the number.
    static std::string levelImageName(std::int64_t volume);

    const std::shared_ptr<platform::ImageView>& detectImageView() const { return detect_; }
    const std::shared_ptr<platform::ImageView>& phoneImageView() const { return phone_; }
    const std::shared_ptr<platform::ImageView>& volumeImageView() const { return level_; }
    const std::shared_ptr<platform::Label>& infoLabel() const { return info_; }

  private:
    void showRecording(bool recording);
    void leaveWindow();
    // The level's picture, looked up by name once per level: the level changes a hundred times
    // a second, and most levels name no picture.
    const std::shared_ptr<const platform::Image>& levelImage(std::int64_t volume);

    std::shared_ptr<platform::ImageView> detect_;
    std::shared_ptr<platform::ImageView> phone_;
    std::shared_ptr<platform::ImageView> level_;
    std::shared_ptr<platform::Label> info_;
    std::int64_t volume_ = 0;
    // Whether the level picture shows volume_: the level mostly stays as it was from one reading
    // to the next, and then there is nothing to look up.
    bool volumeShown_ = false;
    std::map<std::int64_t, std::shared_ptr<const platform::Image>> levelImages_;
    // Set while the overlay holds the application's touches.
    bool onScreen_ = false;
    // Counts the times it was shown, so that a fade that ends after a new start leaves it be.
    std::uint64_t shown_ = 0;
};
