/*
 * Puts a movie player's view inside the page when the page's view loads, and listens for that
 * player's finish notification so that leaving the player also dismisses the page.
 */
#include "platform/media/MoviePlayerViewController.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/MoviePlayerController.h"
#include "platform/ui/View.h"

namespace platform {

MoviePlayerViewController::MoviePlayerViewController(std::string contentURL)
    : player_(MoviePlayerController::make(std::move(contentURL))) {
    player_->setControlStyle(MovieControlStyle::Fullscreen);
    player_->setFullscreen(true);
}

MoviePlayerViewController::~MoviePlayerViewController() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MoviePlayerViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    player_->view()->setFrame(view()->bounds());
    view()->addSubview(player_->view());
    // The notification centre holds this closure; a strong reference in it could keep the page
    // alive, and then the destructor that removes the observer would not run.
    WeakRef<MoviePlayerViewController> weakSelf(this);
    NotificationCenter::defaultCenter().addObserver(
        this, MPMoviePlayerPlaybackDidFinishNotification, player_.get(),
        [weakSelf](const Notification& note) {
            auto self = weakSelf.lock();
            // Reasons 0 and 1, an ended or failed playback, leave the page up; 2 dismisses it.
            const auto* reason = note.find(MPMoviePlayerPlaybackDidFinishReasonUserInfoKey);
            if (self && reason &&
                reason->number() == static_cast<double>(MovieFinishReason::UserExited))
                self->dismissViewControllerAnimated(true, nullptr);
        });
}

}  // namespace platform
