/*
 * Plays a stream by the clock alone: the stream is fetched to a file, its length is found, and
 * from then on the position is a stored base plus the run loop time since playback started.
 * Preparing ends in streamPrepared() or streamFailed(), and a play asked for earlier waits for the
 * first. One timer ends playback and another redraws the status line each second. State changes
 * pass through setState(), which redraws before it posts, so observers find the controls up to
 * date.
 */
#include "platform/media/MoviePlayerController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UUID.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/media/MP3Decoder.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

constexpr double kControlsHeight = 30;

// Both seeking states share one word, and a value outside the enum reads as stopped.
const char* stateName(MoviePlaybackState state) {
    switch (state) {
        case MoviePlaybackState::Playing:
            return "playing";
        case MoviePlaybackState::Paused:
            return "paused";
        case MoviePlaybackState::Interrupted:
            return "interrupted";
        case MoviePlaybackState::SeekingForward:
        case MoviePlaybackState::SeekingBackward:
            return "seeking";
        case MoviePlaybackState::Stopped:
            break;
    }
    return "stopped";
}

// Whole seconds, rounded down: 75.9 gives 1:15. There are no hours, so 3725 gives 62:05, and a
// negative time gives 0:00.
std::string clockText(double seconds) {
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace

std::shared_ptr<MoviePlayerController> MoviePlayerController::make(std::string contentURL) {
    auto player =
        std::shared_ptr<MoviePlayerController>(new MoviePlayerController(std::move(contentURL)));
    // The view is built after the shared pointer exists, because weak_from_this() is still empty
    // inside the constructor.
    player->buildView();
    return player;
}

MoviePlayerController::MoviePlayerController(std::string url) : url_(std::move(url)) {}

// Stops the timers and the fetch before the file goes. The file name is empty if no fetch was ever
// set up.
MoviePlayerController::~MoviePlayerController() {
    stopClockWork();
    if (fetch_) fetch_->cancel();
    client_.reset();
    if (!file_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(file_, ignored);
    }
}

void MoviePlayerController::buildView() {
    view_ = std::make_shared<View>();
    view_->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
    playButton_ = std::make_shared<Button>(Rect{0, 0, 60, kControlsHeight});
    // The player owns the buttons, so a strong pointer in their handlers would keep both alive for
    // good.
    std::weak_ptr<MoviePlayerController> weak = weak_from_this();
    playButton_->addTarget(
        this,
        [weak](Control&) {
            if (auto self = weak.lock()) self->pressPlay();
        },
        control_events::TouchUpInside);
    doneButton_ = std::make_shared<Button>(Rect{0, kControlsHeight, 60, kControlsHeight});
    doneButton_->setTitle(kDoneTitle, control_state::Normal);
    doneButton_->addTarget(
        this,
        [weak](Control&) {
            if (auto self = weak.lock()) self->pressDone();
        },
        control_events::TouchUpInside);
    statusLabel_ = std::make_shared<Label>(Rect{60, 0, 200, kControlsHeight});
    view_->addSubview(playButton_);
    view_->addSubview(doneButton_);
    view_->addSubview(statusLabel_);
    refreshControls();
}

void MoviePlayerController::setControlStyle(MovieControlStyle style) {
    style_ = style;
    refreshControls();
}

// The animation flag is ignored; the change shows at once.
void MoviePlayerController::setFullscreen(bool fullscreen, bool) {
    fullscreen_ = fullscreen;
    refreshControls();
}

void MoviePlayerController::prepareToPlay() {
    // The fetch pointer stays set after the answer, so a player fetches once at most, and a failed
    // one does not try again.
    if (fetch_ || prepared_ || failed_) return;
    // No address counts as a failure, but no finish notification is posted for it.
    if (url_.empty()) {
        failed_ = true;
        return;
    }
    const auto folder = Sandbox::current()->temporary();
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    // A fresh name for each player, so that two on the same address never write or remove one
    // another's file.
    file_ = (folder / ("movie-" + UUID::UUIDString() + ".stream")).string();
    client_ = streamClient();
    fetch_ = client_->operation(url_);
    fetch_->setDownloadPath(file_);
    std::weak_ptr<MoviePlayerController> weak = weak_from_this();
    fetch_->addCompletionHandler([weak](const net::HTTPOperation::Ptr& operation) {
        if (auto self = weak.lock()) self->streamArrived(*operation);
    });
    fetch_->addErrorHandler([weak](const net::HTTPOperation::Ptr&, const net::HTTPError&) {
        if (auto self = weak.lock()) self->streamFailed();
    });
    client_->enqueue(fetch_);
}

std::shared_ptr<net::HTTPClient> MoviePlayerController::streamClient() {
    // One for every player: a client of its own made a worker thread and read the trusted
    // authorities again each time a page with a player opened. Never destroyed at exit (its
    // worker must not outlive the run loop it posts to); a reset drops it.
    static auto* shared = new std::shared_ptr<net::HTTPClient>();
    // A reset leaves the pointer null, so the next call makes a new client and registers its reset
    // again.
    if (!*shared) {
        *shared = std::make_shared<net::HTTPClient>();
        SharedInstances::registerReset("platform.MoviePlayerController.streamClient",
                                       [] { shared->reset(); });
    }
    return *shared;
}

std::optional<double> MoviePlayerController::announcedLength(const net::HTTPOperation& operation) {
    const auto header = operation.responseHeaders().find("X-Content-Duration");
    if (!header) return std::nullopt;
    char* end = nullptr;
    const double seconds = std::strtod(header->c_str(), &end);
    // Text without a leading number, zero, a negative, infinity or NaN counts as no header, and
    // the length is then measured from the file. Text after the number is ignored: "12.5 s" gives
    // 12.5.
    if (end == header->c_str() || !std::isfinite(seconds) || seconds <= 0) return std::nullopt;
    return seconds;
}

void MoviePlayerController::streamArrived(const net::HTTPOperation& operation) {
    if (const auto seconds = announcedLength(operation)) {
        streamPrepared(*seconds);
        return;
    }
    // Finding the length walks every frame of the stream: off the main thread, so that the page
    // that opened the player stays quick to the touch.
    std::weak_ptr<MoviePlayerController> weak = weak_from_this();
    // The path is copied because the player may be gone while the work runs. A length that can't
    // be found becomes 0, which leaves the player prepared but with nothing to play.
    WorkQueue::global().asyncThenMain(
        [file = file_] { return MP3Decoder::durationOfFile(file).value_or(0); },
        [weak](double seconds) {
            if (auto self = weak.lock()) self->streamPrepared(seconds);
        });
}

void MoviePlayerController::streamPrepared(double seconds) {
    // Set before play() is called below, which would otherwise go back to preparing and not start.
    prepared_ = true;
    duration_ = seconds;
    if (duration_ > 0) {
        NotificationCenter::defaultCenter().post(MPMovieDurationAvailableNotification, this);
    }
    // A position set before the length was known may lie past the end: 100 in a stream of 60
    // seconds becomes 60, and play() then starts from 0.
    positionBefore_ = std::min(positionBefore_, duration_);
    if (autoplay_ || playWhenReady_) play();
    refreshControls();
}

// The flag is set before finish() so that the redrawn line reads "failed". Playback never began,
// so no state change is posted.
void MoviePlayerController::streamFailed() {
    failed_ = true;
    playWhenReady_ = false;
    finish(MovieFinishReason::PlaybackError);
}

void MoviePlayerController::play() {
    if (failed_ || state_ == MoviePlaybackState::Playing) return;
    if (!prepared_) {
        // It plays once the stream is in, as the phone's player starts when it can.
        playWhenReady_ = true;
        return prepareToPlay();
    }
    playWhenReady_ = false;
    if (duration_ <= 0) return;  // nothing that plays arrived
    if (positionBefore_ >= duration_) positionBefore_ = 0;
    // The base and start time must be right before setState(), whose redraw already reads the
    // position.
    startedAt_ = RunLoop::main().now();
    setState(MoviePlaybackState::Playing);
    scheduleEnd();
    std::weak_ptr<MoviePlayerController> weak = weak_from_this();
    tick_ = RunLoop::main().scheduleTimer(1.0, true, [weak](Timer&) {
        if (auto self = weak.lock()) self->refreshControls();
    });
}

void MoviePlayerController::pause() {
    if (state_ != MoviePlaybackState::Playing) return;
    // Read while the state is still Playing, since only then is the running time added: base 10,
    // started at 100 and paused at 104.5 gives 14.5.
    positionBefore_ = currentPlaybackTime();
    stopClockWork();
    setState(MoviePlaybackState::Paused);
}

// Posts the state change but no finish notification, which is kept for the end, an error or the
// done button.
void MoviePlayerController::stop() {
    playWhenReady_ = false;
    if (state_ == MoviePlaybackState::Stopped) return;
    stopClockWork();
    positionBefore_ = 0;
    setState(MoviePlaybackState::Stopped);
}

double MoviePlayerController::currentPlaybackTime() const {
    double position = positionBefore_;
    if (state_ == MoviePlaybackState::Playing) position += RunLoop::main().now() - startedAt_;
    return duration_ > 0 ? std::min(position, duration_) : position;
}

void MoviePlayerController::setCurrentPlaybackTime(double seconds) {
    double position = std::max(0.0, std::isfinite(seconds) ? seconds : 0.0);
    if (duration_ > 0) position = std::min(position, duration_);
    positionBefore_ = position;
    // Moves the start to now, or the time already played would be added to the new position. While
    // playing, the end timer is set again to match.
    startedAt_ = RunLoop::main().now();
    if (state_ == MoviePlaybackState::Playing) scheduleEnd();
    refreshControls();
}

void MoviePlayerController::pressPlay() {
    if (state_ == MoviePlaybackState::Playing) return pause();
    play();
}

// Works only in full screen. Unlike stop(), it keeps the position, and it posts the finish even
// when playback was not running.
void MoviePlayerController::pressDone() {
    if (!fullscreen_) return;
    fullscreen_ = false;
    if (state_ == MoviePlaybackState::Playing) positionBefore_ = currentPlaybackTime();
    stopClockWork();
    setState(MoviePlaybackState::Stopped);
    finish(MovieFinishReason::UserExited);
}

void MoviePlayerController::scheduleEnd() {
    if (end_) end_->invalidate();
    // At 45 of 60 seconds the timer is set for 15. At the very end it is 0, and playback still
    // ends through the timer.
    const double left = std::max(0.0, duration_ - currentPlaybackTime());
    std::weak_ptr<MoviePlayerController> weak = weak_from_this();
    end_ = RunLoop::main().scheduleTimer(left, false, [weak](Timer&) {
        auto self = weak.lock();
        if (!self) return;
        // Set to the full length before the state changes, so that the line shows the end and the
        // next play() starts over. The strong pointer keeps the player alive while observers run.
        self->positionBefore_ = self->duration_;
        self->stopClockWork();
        self->setState(MoviePlaybackState::Stopped);
        self->finish(MovieFinishReason::PlaybackEnded);
    });
}

void MoviePlayerController::stopClockWork() {
    // Invalidated before they are let go, since afterwards the player has no way to reach them.
    // Calling this with no timers does nothing.
    if (end_) end_->invalidate();
    if (tick_) tick_->invalidate();
    end_.reset();
    tick_.reset();
}

void MoviePlayerController::setState(MoviePlaybackState state) {
    // Setting the same state again posts nothing, so observers hear only of real changes.
    if (state_ == state) return;
    state_ = state;
    refreshControls();
    NotificationCenter::defaultCenter().post(MPMoviePlayerPlaybackStateDidChangeNotification, this);
}

void MoviePlayerController::finish(MovieFinishReason reason) {
    // Redraws here as well, because a failure arrives without a state change. The reason travels
    // as an int.
    refreshControls();
    NotificationCenter::defaultCenter().post(
        MPMoviePlayerPlaybackDidFinishNotification, this,
        {{MPMoviePlayerPlaybackDidFinishReasonUserInfoKey, static_cast<int>(reason)}});
}

// Hiding the controls leaves the status line in view. A failure takes the place of the state's
// name; otherwise it reads like "movie playing 0:05 / 3:20".
void MoviePlayerController::refreshControls() {
    if (!view_) return;
    const bool controls = style_ != MovieControlStyle::None;
    const bool playing = state_ == MoviePlaybackState::Playing;
    playButton_->setHidden(!controls);
    playButton_->setTitle(playing ? kPauseTitle : kPlayTitle, control_state::Normal);
    doneButton_->setHidden(!controls || !fullscreen_);
    std::string line = std::string("movie ") + (failed_ ? "failed" : stateName(state_)) + " " +
                       clockText(currentPlaybackTime()) + " / " + clockText(duration_);
    statusLabel_->setText(line);
}

}  // namespace platform
