#pragma once

#include <memory>

// The shared voice recorder and player. Pages stop its playback when they leave the screen, so a
// voice clip never plays on behind another page.
class JixVoiceRecorder {
  public:
    // Made on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<JixVoiceRecorder> sharedInstence();

    bool isPlaying() const { return playing_; }
    // The player has started a clip.
    void didStartPlaying() { playing_ = true; }
    // Stops the clip that is playing; nothing when none is.
    void stopPlaying();
    // How many clips a stop has cut short.
    int stoppedClips() const { return stoppedClips_; }

  private:
    bool playing_ = false;
    int stoppedClips_ = 0;
};
