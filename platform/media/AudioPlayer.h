#pragma once

#include <memory>
#include <string>

#include "platform/ui/WeakRef.h"

namespace platform {

class AudioPlayer;
class Timer;

class AudioPlayerDelegate {
  public:
    virtual ~AudioPlayerDelegate() = default;
    // The sound played to its end (every loop of it); not called for a stop or an interruption.
    virtual void audioPlayerDidFinishPlaying(AudioPlayer& player, bool successfully) {}
};

// Plays a sound file on the main run loop's clock: a Core Audio Format file of linear PCM or an
// MP3. Nothing is heard; the player keeps its position and finishes after its duration times
// (loops + 1) of playing time. A stop keeps the position, as on the phone; the end brings it
// back to the start. Main thread only.
class AudioPlayer : public std::enable_shared_from_this<AudioPlayer> {
  public:
    // None, and why, when the file is missing or no sound the player reads.
    static std::shared_ptr<AudioPlayer> make(const std::string& path, std::string* error = nullptr);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    const std::string& path() const { return path_; }
    double duration() const { return duration_; }
    void setDelegate(WeakRef<AudioPlayerDelegate> delegate) { delegate_ = std::move(delegate); }
    float volume() const { return volume_; }
    void setVolume(float volume) { volume_ = volume; }
    // How many times the sound repeats after its first play; negative repeats it without end.
    long numberOfLoops() const { return loops_; }
    void setNumberOfLoops(long loops) { loops_ = loops; }

    bool prepareToPlay();
    // False while the audio session records.
    bool play();
    void stop();
    bool isPlaying() const { return playing_; }
    // Playing time since the start, every loop counted.
    double playedTime() const;

    // The audio session took the sound away: playing stops, the delegate is not told.
    void interrupt();

  private:
    AudioPlayer(std::string path, double duration) : path_(std::move(path)), duration_(duration) {}
    void finish();
    void halt();

    std::string path_;
    double duration_;
    WeakRef<AudioPlayerDelegate> delegate_;
    float volume_ = 1;
    long loops_ = 0;
    bool playing_ = false;
    double playedBefore_ = 0;
    double startedAt_ = 0;
    std::shared_ptr<Timer> end_;
};

}  // namespace platform
