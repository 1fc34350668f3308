/*
 * Holds the session's category and active state, and a list of the players now playing.
 * AudioPlayer::play() asks allowsPlayback() before it enters the list; halting or destroying the
 * player takes it out.
 */
#include "platform/media/AudioSession.h"

#include <algorithm>

#include "platform/foundation/SharedInstances.h"
#include "platform/media/AudioPlayer.h"

namespace platform {

AudioSession& AudioSession::sharedInstance() {
    static AudioSession* instance = [] {
        static AudioSession session;
        // Assigns a fresh session into the same object, so references handed out earlier stay
        // valid.
        SharedInstances::registerReset("AudioSession", [] { session = AudioSession(); });
        return &session;
    }();
    return *instance;
}

bool AudioSession::setCategory(const AudioSessionCategory& category) {
    category_ = category;
    changes_.push_back("category " + category);
    return true;
}

bool AudioSession::setActive(bool active) {
    active_ = active;
    changes_.push_back(active ? "active 1" : "active 0");
    if (!allowsPlayback()) {
        // Each player stopping takes itself out of the list.
        const auto players = playing_;
        for (auto* player : players) player->interrupt();
    }
    return true;
}

void AudioSession::playerStarted(AudioPlayer* player) {
    // A player is listed once, however often it reports a start.
    if (std::find(playing_.begin(), playing_.end(), player) == playing_.end())
        playing_.push_back(player);
}

void AudioSession::playerStopped(AudioPlayer* player) {
    std::erase(playing_, player);
}

}  // namespace platform
