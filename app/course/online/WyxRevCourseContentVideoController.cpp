/*
 * Adapts the base video player to an online course: it skips the network question, picks the
 * stream by a fixed order of qualities and logs states and ticks. Once the view has loaded, an
 * observer passes finish notifications to playbackFinished, which checks the sender, the reason
 * and the position before it calls playEnded_. That callback is how the course page learns that it
 * can move on.
 */
#include "app/course/online/WyxRevCourseContentVideoController.h"

#include "app/course/model/KibCourseDetail.h"
#include "app/course/online/WyxRevCourseContentCommon.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MoviePlayerController.h"

namespace {

// Fills in the first "%@" only; a format without one comes back unchanged.
std::string withNumber(std::string format, const std::string& value) {
    const auto at = format.find("%@");
    if (at != std::string::npos) format.replace(at, 2, value);
    return format;
}

}  // namespace

WyxRevCourseContentVideoController::WyxRevCourseContentVideoController() = default;

WyxRevCourseContentVideoController::~WyxRevCourseContentVideoController() {
    // The observer's lambda holds a bare this, so it has to be gone before the controller is.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void WyxRevCourseContentVideoController::viewDidLoad() {
    WyxCourseContentVideoController::viewDidLoad();
    // No sender is named, so playbackFinished has to compare the notification's object with its
    // own player.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::MPMoviePlayerPlaybackDidFinishNotification, nullptr,
        [this](const platform::Notification& note) { playbackFinished(note); });
}

platform::Color WyxRevCourseContentVideoController::pageColor() const {
    return WyxRevCourseContentCommon::pageColor();
}

void WyxRevCourseContentVideoController::handleNetworkStatus(
    std::function<void(bool)> continuation) {
    // An online course streams on any network.
    continuation(true);
}

std::optional<std::string> WyxRevCourseContentVideoController::onlineStreamURLFor(
    const nlohmann::json& playList) {
    return streamURLFor(playList, {"SOURCE", "1080P", "720P", "640P", "450P", "240P"});
}

std::optional<std::string> WyxRevCourseContentVideoController::getStreamURL() const {
    return courseDetail() ? onlineStreamURLFor(courseDetail()->playList()) : std::nullopt;
}

void WyxRevCourseContentVideoController::configureStreamPlayer(
    platform::MoviePlayerController& player) {
    player.setShouldAutoplay(true);
    player.setAllowsAirPlay(false);
}

void WyxRevCourseContentVideoController::playerPlaybackStateDidChangeNotification(
    const platform::Notification& notification) {
    // Only a change of the current stream player is logged, but the base class is told of every
    // notification below.
    if (streamPlayer() && notification.object == streamPlayer().get()) {
        const int state = static_cast<int>(streamPlayer()->playbackState());
        KIB_LOG_DEBUG(withNumber(kStateLog, std::to_string(state)));
    }
    WyxCourseContentVideoController::playerPlaybackStateDidChangeNotification(notification);
}

void WyxRevCourseContentVideoController::action(platform::Timer& timer) {
    // Nothing sets ticks_ back, so the numbers keep rising when this player is given another item.
    KIB_LOG_INFO(WyxRevCourseContentCommon::tickLine(++ticks_));
    WyxCourseContentVideoController::action(timer);
}

void WyxRevCourseContentVideoController::playbackFinished(
    const platform::Notification& notification) {
    const auto player = streamPlayer();
    // A notification from another player, or from one that has since been replaced, must not start
    // the next chapter.
    if (!player || notification.object != player.get()) return;
    const auto* value =
        notification.find(platform::MPMoviePlayerPlaybackDidFinishReasonUserInfoKey);
    const auto reason = value ? value->number() : std::nullopt;
    if (!reason) return;
    switch (static_cast<platform::MovieFinishReason>(static_cast<int>(*reason))) {
        // A 60 second video that stops at 42 goes no further than the test below; one that stops
        // at 60 leaves fullscreen and calls back. Without a callback, fullscreen is left as it is.
        case platform::MovieFinishReason::PlaybackEnded:
            // A stop before the end is no reason to move on.
            if (!playEnded_ || player->currentPlaybackTime() < player->duration()) break;
            // Done before the callback, which may already load the next item into this same
            // controller.
            player->setFullscreen(false);
            {
                // The course page may hand this player its next item, which replaces the
                // callback while it runs.
                const auto playEnded = playEnded_;
                playEnded();
            }
            break;
        case platform::MovieFinishReason::PlaybackError:
            KIB_LOG_INFO(kErrorLog);
            break;
        case platform::MovieFinishReason::UserExited:
            KIB_LOG_INFO(kUserExitedLog);
            break;
    }
}
