#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class AudioPlayer;

using AudioSessionCategory = std::string;
inline const AudioSessionCategory AudioSessionCategoryAmbient = "AVAudioSessionCategoryAmbient";
inline const AudioSessionCategory AudioSessionCategorySoloAmbient =
    "AVAudioSessionCategorySoloAmbient";
inline const AudioSessionCategory AudioSessionCategoryPlayback = "AVAudioSessionCategoryPlayback";
inline const AudioSessionCategory AudioSessionCategoryRecord = "AVAudioSessionCategoryRecord";

// The app's audio session: the category it asks for and whether it is active. Making the record
// category active takes the audio from every player, which stops without finishing; while it
// stays so, no player plays. Each change is kept for tests as "category NAME" and "active 1|0".
// One for the process; SharedInstances::resetAll() restores it.
class AudioSession {
  public:
    static AudioSession& sharedInstance();

    bool setCategory(const AudioSessionCategory& category);
    const AudioSessionCategory& category() const { return category_; }
    bool setActive(bool active);
    bool isActive() const { return active_; }
    // Players may sound: the session is not recording.
    bool allowsPlayback() const { return !(active_ && category_ == AudioSessionCategoryRecord); }

    // Players that play note themselves here, so that recording can stop them.
    void playerStarted(AudioPlayer* player);
    void playerStopped(AudioPlayer* player);

    const std::vector<std::string>& changes() const { return changes_; }

  private:
    AudioSession() = default;
    AudioSessionCategory category_ = AudioSessionCategorySoloAmbient;
    bool active_ = false;
    std::vector<AudioPlayer*> playing_;
    std::vector<std::string> changes_;
};

}  // namespace platform
