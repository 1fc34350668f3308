/*
 * Keeps a sound's position by the run loop's clock and ends it with a one-shot timer; no samples
 * are decoded for output. make() takes the duration from the file, and play() asks the audio
 * session, then starts the clock and the timer. stop(), interrupt() and finish() all go through
 * halt(), which banks the time played and leaves the session's list.
 */
#include "platform/media/AudioPlayer.h"

#include <filesystem>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/media/AudioSession.h"
#include "platform/media/CAFReader.h"
#include "platform/media/MP3Decoder.h"

namespace platform {

namespace {

std::optional<double> durationOf(const std::string& path) {
    if (auto caf = CAFReader::open(path)) return caf->duration();
    return MP3Decoder::durationOfFile(path);
}

}  // namespace

std::shared_ptr<AudioPlayer> AudioPlayer::make(const std::string& path, std::string* error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        if (error) *error = "no file at " + path;
        return nullptr;
    }
    const auto duration = durationOf(path);
    if (!duration) {
        if (error) *error = path + " is no sound the player reads";
        return nullptr;
    }
    return std::shared_ptr<AudioPlayer>(new AudioPlayer(path, *duration));
}

// The session lists players by raw pointer, so a player must leave the list before it is gone.
AudioPlayer::~AudioPlayer() {
    if (end_) end_->invalidate();
    AudioSession::sharedInstance().playerStopped(this);
}

bool AudioPlayer::prepareToPlay() {
    return true;
}

bool AudioPlayer::play() {
    if (playing_) return true;
    if (!AudioSession::sharedInstance().allowsPlayback()) return false;
    playing_ = true;
    startedAt_ = RunLoop::main().now();
    AudioSession::sharedInstance().playerStarted(this);
    // Endless repeats get no timer, so such a sound never finishes by itself.
    if (loops_ < 0) return true;
    // A 3 s sound with loops_ at 2 totals 9 s; started again after 4 s of play, its timer runs 5
    // s.
    const double total = duration_ * double(loops_ + 1);
    std::weak_ptr<AudioPlayer> weak = weak_from_this();
    end_ =
        RunLoop::main().scheduleTimer(std::max(0.0, total - playedBefore_), false, [weak](Timer&) {
            if (auto player = weak.lock()) player->finish();
        });
    return true;
}

double AudioPlayer::playedTime() const {
    return playedBefore_ + (playing_ ? RunLoop::main().now() - startedAt_ : 0);
}

void AudioPlayer::halt() {
    if (!playing_) return;
    // Taken before playing_ goes false, because playedTime() adds the current stretch only while
    // playing.
    playedBefore_ = playedTime();
    playing_ = false;
    if (end_) end_->invalidate();
    end_.reset();
    AudioSession::sharedInstance().playerStopped(this);
}

void AudioPlayer::stop() {
    halt();
}

void AudioPlayer::interrupt() {
    halt();
}

void AudioPlayer::finish() {
    halt();
    // Cleared after halt(), which has just added the last stretch to it.
    playedBefore_ = 0;
    // The delegate may drop the player.
    auto keep = shared_from_this();
    if (auto delegate = delegate_.lock()) delegate->audioPlayerDidFinishPlaying(*this, true);
}

}  // namespace platform
