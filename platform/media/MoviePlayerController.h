#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/media/MoviePlayerNotifications.h"

namespace platform {

class Button;
class Label;
class Timer;
class View;

namespace net {
class HTTPClient;
class HTTPOperation;
}  // namespace net

// A movie player for a stream address. Nothing is shown or heard: preparing fetches the stream
// through the HTTP client into the sandbox's temporary folder and takes its length from the
// answer (an "X-Content-Duration" header in seconds, else the MP3 frames of the stream), and
// while it plays its position follows the main run loop's clock up to that length. Its view
// holds the controls (a play/pause button, a done button while full screen) and a line with the
// playback state and position, so a person or a test presses play and reads where it stands.
// It posts the playback-state, duration and finish notifications. Main thread only.
class MoviePlayerController : public std::enable_shared_from_this<MoviePlayerController> {
  public:
    static constexpr const char* kPlayTitle = "play";
    static constexpr const char* kPauseTitle = "pause";
    static constexpr const char* kDoneTitle = "done";

    // An empty address is a player without content: it prepares to nothing and never plays.
    static std::shared_ptr<MoviePlayerController> make(std::string contentURL);
    ~MoviePlayerController();
    MoviePlayerController(const MoviePlayerController&) = delete;
    MoviePlayerController& operator=(const MoviePlayerController&) = delete;

    const std::string& contentURL() const { return url_; }
    const std::shared_ptr<View>& view() const { return view_; }
    MovieControlStyle controlStyle() const { return style_; }
    void setControlStyle(MovieControlStyle style);
    bool shouldAutoplay() const { return autoplay_; }
    void setShouldAutoplay(bool autoplay) { autoplay_ = autoplay; }
    // The outside wireless playback switch; nothing here plays elsewhere.
    bool allowsAirPlay() const { return airPlay_; }
    void setAllowsAirPlay(bool allows) { airPlay_ = allows; }
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen, bool animated = false);

    // Starts fetching the stream (once); with autoplay on, playback starts when it is ready.
    void prepareToPlay();
    bool isPreparedToPlay() const { return prepared_; }
    // Prepares first when needed; a player without content or whose stream failed stays put.
    void play();
    void pause();
    // Ends playback; the next play starts from the beginning.
    void stop();

    MoviePlaybackState playbackState() const { return state_; }
    // Seconds from the start.
    double currentPlaybackTime() const;
    // Kept within the stream once its length is known.
    void setCurrentPlaybackTime(double seconds);
    // Seconds; 0 until the stream's length is known.
    double duration() const { return duration_; }

    // A person's presses on the controls.
    void pressPlay();
    void pressDone();

  private:
    explicit MoviePlayerController(std::string url);
    void buildView();
    void streamArrived(const net::HTTPOperation& operation);
    void streamPrepared(double seconds);
    void streamFailed();
    void setState(MoviePlaybackState state);
    void finish(MovieFinishReason reason);
    void scheduleEnd();
    void stopClockWork();
    void refreshControls();
    // The length the answer's header gives, if it gives one.
    static std::optional<double> announcedLength(const net::HTTPOperation& operation);
    // The players' one HTTP client, made on first use; SharedInstances::resetAll() drops it.
    static std::shared_ptr<net::HTTPClient> streamClient();

    std::string url_;
    std::string file_;
    MovieControlStyle style_ = MovieControlStyle::Embedded;
    bool autoplay_ = true;
    bool airPlay_ = true;
    bool fullscreen_ = false;
    bool prepared_ = false;
    bool failed_ = false;
    bool playWhenReady_ = false;
    MoviePlaybackState state_ = MoviePlaybackState::Stopped;
    double duration_ = 0;
    double positionBefore_ = 0;
    double startedAt_ = 0;
    // Held while the player lives: dropping the shared one in a reset would end its fetch.
    std::shared_ptr<net::HTTPClient> client_;
    std::shared_ptr<net::HTTPOperation> fetch_;
    std::shared_ptr<Timer> end_;
    std::shared_ptr<Timer> tick_;
    std::shared_ptr<View> view_;
    std::shared_ptr<Button> playButton_;
    std::shared_ptr<Button> doneButton_;
    std::shared_ptr<Label> statusLabel_;
};

}  // namespace platform
