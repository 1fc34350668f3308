/*
 * Plays an item's stream and turns the time it plays into progress and study records. Setting an
 * item drops the old player, settles the network question and builds a player; from then on
 * playback notifications drive the work. A change to Playing opens a session if none is open, and
 * a change to another state adds up the stretch just played. A begin time above 0 marks the open
 * session. shouldNoteEndTime closes it and writes to the item held at that moment, so it has to
 * run before another item is set.
 */
#include "app/course/players/WyxCourseContentVideoController.h"

#include <algorithm>
#include <cmath>

#include "app/course/model/KibCourseDetail.h"
#include "app/session/UserDefault.h"
#include "app/session/helpers/NSTimer_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/View.h"

WyxCourseContentVideoController::WyxCourseContentVideoController() = default;

WyxCourseContentVideoController::~WyxCourseContentVideoController() {
    // The observers hold a bare pointer to this object, so they must be removed before it goes.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // An open session is not closed here: no progress or "end" record is sent, so
    // shouldNoteEndTime has to run earlier.
    if (auto running = timer_.lock()) running->invalidate();
    if (streamPlayer_) streamPlayer_->stop();
}

void WyxCourseContentVideoController::viewDidLoad() {
    WyxCourseContentBaseViewController::viewDidLoad();
    auto& center = platform::NotificationCenter::defaultCenter();
    // No sender is named, so notes from other players arrive too; the handler compares the sender
    // with its own player.
    center.addObserver(this, platform::MPMoviePlayerPlaybackStateDidChangeNotification, nullptr,
                       [this](const platform::Notification& note) {
                           playerPlaybackStateDidChangeNotification(note);
                       });
    for (const char* name : {platform::UIApplicationDidEnterBackgroundNotification,
                             platform::UIApplicationWillTerminateNotification,
                             UserDefault::kWillSignOutNotification}) {
        center.addObserver(this, name, nullptr,
                           [this](const platform::Notification&) { shouldNoteEndTime(); });
    }
}

void WyxCourseContentVideoController::setCourseDetail(std::shared_ptr<KibCourseDetail> detail) {
    WyxCourseContentBaseViewController::setCourseDetail(std::move(detail));
    configurePlayer();
}

WyxCourseContentVideoController::NetworkAnswer WyxCourseContentVideoController::networkAnswerFor(
    platform::net::NetworkStatus status, bool allowCellular) {
    // The stored permission matters on a cellular network only: without a connection the answer is
    // Refuse even if it is set, and on Wi-Fi it is Consent even if it is not.
    switch (status) {
        case platform::net::NetworkStatus::NotReachable:
            return NetworkAnswer::Refuse;
        case platform::net::NetworkStatus::ReachableViaWiFi:
            return NetworkAnswer::Consent;
        case platform::net::NetworkStatus::ReachableViaWWAN:
            break;
    }
    return allowCellular ? NetworkAnswer::Consent : NetworkAnswer::Ask;
}

std::optional<std::string> WyxCourseContentVideoController::streamURLFor(
    const nlohmann::json& playList) {
    // Best first: a list with "450P" and "720P" gives the "720P" address.
    return streamURLFor(playList, {"1080P", "720P", "640P", "450P", "240P", "SOURCE"});
}

std::optional<std::string> WyxCourseContentVideoController::streamURLFor(
    const nlohmann::json& playList, std::initializer_list<const char*> qualities) {
    if (!playList.is_object()) return std::nullopt;
    for (const char* quality : qualities) {
        if (const auto* address = platform::Json::member(playList, quality)) {
            // The first quality present decides, even when its address is not text; the result is
            // then an empty string and later qualities are not tried. No value at all means that
            // none of them is present.
            return platform::Json::text(*address).value_or("");
        }
    }
    return std::nullopt;
}

double WyxCourseContentVideoController::resumeTimeFor(double progress, long long duration,
                                                      double length) {
    if (progress >= static_cast<double>(duration)) return length;
    // Minutes to seconds: a progress of 2.5 gives 150, which is used as it is in a stream of 600
    // s.
    const double seconds = progress * 60;
    if (seconds <= length) return seconds;
    const auto whole = static_cast<long long>(seconds);
    const auto wholeLength = static_cast<long long>(length);
    // A length under one second would make the remainder below divide by zero.
    if (wholeLength < 1) return static_cast<double>(whole);
    // Progress adds up watched time, so repeated viewing can take it past the stream's length. It
    // then wraps around: 12 minutes are 720 s, and in a stream of 600 s playback starts at 120.
    return static_cast<double>(whole % wholeLength);
}

std::optional<std::string> WyxCourseContentVideoController::getStreamURL() const {
    return courseDetail() ? streamURLFor(courseDetail()->playList()) : std::nullopt;
}

void WyxCourseContentVideoController::handleNetworkStatus(std::function<void(bool)> continuation) {
    auto& defaults = platform::UserDefaults::standard();
    const auto answer =
        networkAnswerFor(platform::net::Reachability::shared()->currentReachabilityStatus(),
                         defaults.boolForKey(kAllowCellularKey));
    // Refusal and consent are answered at once, before this method returns; only the question
    // answers later, from one of the alert's buttons.
    if (answer != NetworkAnswer::Ask) return continuation(answer == NetworkAnswer::Consent);
    auto alert = platform::AlertController::alertControllerWithTitle(
        kCellularQuestion, "", platform::AlertControllerStyle::Alert);
    alert->addAction(platform::AlertAction::actionWithTitle(
        kUse, platform::AlertActionStyle::Default, [continuation](platform::AlertAction&) {
            auto& store = platform::UserDefaults::standard();
            // Stored for good, so later items on a cellular network start without asking.
            // Cancelling stores nothing, and the question comes again next time.
            store.setBool(true, kAllowCellularKey);
            store.synchronize();
            continuation(true);
        }));
    alert->addAction(platform::AlertAction::actionWithTitle(
        kCancel, platform::AlertActionStyle::Cancel,
        [continuation](platform::AlertAction&) { continuation(false); }));
    presentViewController(alert, true, nullptr);
}

void WyxCourseContentVideoController::dropPlayer() {
    if (!streamPlayer_) return;
    // The container still holds the old view, so resetting the pointer alone would leave it on the
    // page.
    streamPlayer_->view()->removeFromSuperview();
    streamPlayer_.reset();
}

void WyxCourseContentVideoController::configurePlayer() {
    // The old player goes before the network question is settled, so after a refusal the page has
    // no player.
    dropPlayer();
    platform::WeakRef<WyxCourseContentVideoController> weakSelf(this);
    // The answer may come from the alert much later, when the page may be gone.
    handleNetworkStatus([weakSelf](bool allowed) {
        auto self = weakSelf.lock();
        if (self && allowed) self->makePlayer();
    });
}

void WyxCourseContentVideoController::makePlayer() {
    // No known quality gives a player without content.
    streamPlayer_ = platform::MoviePlayerController::make(getStreamURL().value_or(""));
    streamPlayer_->setControlStyle(platform::MovieControlStyle::Embedded);
    configureStreamPlayer(*streamPlayer_);
    streamPlayer_->prepareToPlay();
    streamPlayer_->view()->setFrame(topContainerView()->bounds());
    topContainerView()->addSubview(streamPlayer_->view());
}

void WyxCourseContentVideoController::configureStreamPlayer(
    platform::MoviePlayerController& player) {
    player.setShouldAutoplay(false);
}

void WyxCourseContentVideoController::playerPlaybackStateDidChangeNotification(
    const platform::Notification& notification) {
    if (!streamPlayer_ || notification.object != streamPlayer_.get()) return;
    if (streamPlayer_->playbackState() != platform::MoviePlaybackState::Playing) {
        // Only time in the Playing state counts; a pause ends the stretch.
        countWatched();
        return;
    }
    // The flag is not cleared when another item is set, so positioning happens once in the life of
    // the page.
    if (!playbackDurationSet_) positionFirstPlayback();
    openSession();
    // Has to follow openSession, which clears this mark for a new session; set earlier, the first
    // stretch would be lost. A mark already there is kept, so a repeated Playing note does not
    // shorten the stretch.
    if (!playingSince_) playingSince_ = platform::RunLoop::main().now();
}

void WyxCourseContentVideoController::countWatched() {
    if (!playingSince_) return;
    // The clock gives time of day and can be set back; the lower bound keeps such a stretch from
    // reducing the total.
    watched_ += std::max(0.0, platform::RunLoop::main().now() - *playingSince_);
    // Clearing the mark makes a second call add nothing, so a pause followed by the session's end
    // counts the stretch once.
    playingSince_.reset();
}

void WyxCourseContentVideoController::positionFirstPlayback() {
    const auto& item = *courseDetail();
    startTime_ = resumeTimeFor(item.progress(), item.duration(), streamPlayer_->duration());
    streamPlayer_->setCurrentPlaybackTime(startTime_);
    KIB_LOG_INFO("开始播放时间" + numberText(startTime_));
    playbackDurationSet_ = true;
}

void WyxCourseContentVideoController::openSession() {
    // Playing again after a pause stays in the same session, without a second "start" or a second
    // timer.
    if (beginTime() > 0) return;
    setBeginTime(nowMillis());
    // A session counts the time the stream actually played, so playing it again after its end
    // or seeking back adds what was watched and never takes progress back.
    watched_ = 0;
    playingSince_.reset();
    sendStudyAndUpdate("start");
    timer_ = NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
        kTraceInterval, platform::sharedFrom(this),
        [](WyxCourseContentVideoController& page, platform::Timer& timer) { page.action(timer); },
        {}, true);
}

void WyxCourseContentVideoController::action(platform::Timer&) {
    // Carries the trace id from the reply to "start", or an empty one if no such reply has come
    // yet.
    sendStudyAndUpdate("trace");
}

void WyxCourseContentVideoController::shouldNoteEndTime() {
    setEndTime(nowMillis());
    // Several triggers can follow one another, such as entering the background and then
    // terminating; with no session open the later ones send nothing.
    if (beginTime() <= 0) return;
    const auto& item = courseDetail();
    // A stream still playing has an open stretch, which must be added before the total is used
    // below.
    countWatched();
    if (item) {
        // The total is in seconds and progress in minutes: 10 minutes plus 90 s watched gives
        // 11.5, sent as 690000 ms.
        item->setProgress(item->progress() + watched_ / 60);
        sendLearnProgress(item->progress() * 60 * 1000);
    }
    // The last stretch is already counted, so a state change caused by stopping adds nothing.
    if (streamPlayer_) streamPlayer_->stop();
    if (auto running = timer_.lock()) running->invalidate();
    timer_.reset();
    sendStudyAndUpdate("end");
    watched_ = 0;
    // Back to 0, so the next change to Playing opens a new session with its own "start".
    setBeginTime(0);
    setEndTime(0);
}

void WyxCourseContentVideoController::coursePageCovered() {
    shouldNoteEndTime();
}
