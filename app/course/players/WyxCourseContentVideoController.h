#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/course/players/WyxCourseContentBaseViewController.h"
#include "platform/net/Reachability.h"

namespace platform {
class MoviePlayerController;
class Timer;
struct Notification;
}  // namespace platform

// The video player of a course item: asks before streaming over a cellular network, plays the
// best stream the item offers once the trainee presses play, resumes the page's first playback
// where the trainee stopped, and runs the study session (a "start" record, a "trace" every
// 300 s, progress and "end" when it ends). The session's progress is the time the stream
// played in it; it ends when the app leaves the foreground or ends and when the user signs out.
class WyxCourseContentVideoController : public WyxCourseContentBaseViewController {
  public:
    static constexpr const char* kAllowCellularKey = "userAllowCellular";
    static constexpr const char* kCellularQuestion = "当前为蜂窝网络，是否使用蜂窝网络观看";
    static constexpr const char* kUse = "使用";
    static constexpr const char* kCancel = "取消";
    static constexpr double kTraceInterval = 300.0;

    enum class NetworkAnswer { Refuse, Consent, Ask };

    WyxCourseContentVideoController();
    ~WyxCourseContentVideoController() override;

    void viewDidLoad() override;
    void setCourseDetail(std::shared_ptr<KibCourseDetail> detail) override;

    void configurePlayer();
    virtual void handleNetworkStatus(std::function<void(bool)> continuation);
    virtual std::optional<std::string> getStreamURL() const;
    virtual void playerPlaybackStateDidChangeNotification(
        const platform::Notification& notification);
    void shouldNoteEndTime() override;
    // Whatever covers the course page stops the video, and so its session.
    void coursePageCovered() override;
    virtual void action(platform::Timer& timer);

    const std::shared_ptr<platform::MoviePlayerController>& streamPlayer() const {
        return streamPlayer_;
    }
    bool playbackDurationSet() const { return playbackDurationSet_; }
    double startTime() const { return startTime_; }
    std::shared_ptr<platform::Timer> timer() const { return timer_.lock(); }

    // The decisions, apart from the page.
    static NetworkAnswer networkAnswerFor(platform::net::NetworkStatus status, bool allowCellular);
    // The first quality of "1080P" … "SOURCE" that the play list offers.
    static std::optional<std::string> streamURLFor(const nlohmann::json& playList);
    // The first of the qualities, in the order given, that the play list offers.
    static std::optional<std::string> streamURLFor(const nlohmann::json& playList,
                                                   std::initializer_list<const char*> qualities);
    // Where the first playback starts, in seconds: progress in minutes, the item's duration and
    // the stream's length in seconds.
    static double resumeTimeFor(double progress, long long duration, double length);

  protected:
    // Settings of a new stream player before it prepares: this player waits for play.
    virtual void configureStreamPlayer(platform::MoviePlayerController& player);

  private:
    void dropPlayer();
    void makePlayer();
    void positionFirstPlayback();
    void openSession();
    // Adds the stretch played since the stream last started playing.
    void countWatched();

    std::shared_ptr<platform::MoviePlayerController> streamPlayer_;
    bool playbackDurationSet_ = false;
    double startTime_ = 0;
    // Seconds the open session's stream has played, and since when it plays now.
    double watched_ = 0;
    std::optional<double> playingSince_;
    std::weak_ptr<platform::Timer> timer_;
};
