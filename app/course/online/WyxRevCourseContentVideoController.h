#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/course/players/WyxCourseContentVideoController.h"

// The video player of an online course: it plays the original stream when the item has one,
// starts by itself without asking about the network, never plays on an outside screen, and
// tells the course page when a video has played to its end so that the next chapter starts.
class WyxRevCourseContentVideoController : public WyxCourseContentVideoController {
  public:
    static constexpr const char* kStateLog = "播放器状态%@";
    static constexpr const char* kErrorLog = "playbackFinished. Reason: Playback Error";
    static constexpr const char* kUserExitedLog = "playbackFinished. Reason: User Exited";

    WyxRevCourseContentVideoController();
    ~WyxRevCourseContentVideoController() override;

    void viewDidLoad() override;

    void handleNetworkStatus(std::function<void(bool)> continuation) override;
    std::optional<std::string> getStreamURL() const override;
    void playerPlaybackStateDidChangeNotification(
        const platform::Notification& notification) override;
    void action(platform::Timer& timer) override;
    void playbackFinished(const platform::Notification& notification);

    void setPlayEnded(std::function<void()> playEnded) { playEnded_ = std::move(playEnded); }
    bool hasPlayEnded() const { return static_cast<bool>(playEnded_); }

    // "SOURCE" first, then "1080P" down to "240P".
    static std::optional<std::string> onlineStreamURLFor(const nlohmann::json& playList);

  protected:
    platform::Color pageColor() const override;
    void configureStreamPlayer(platform::MoviePlayerController& player) override;

  private:
    std::function<void()> playEnded_;
    int ticks_ = 0;
};
