#pragma once

#include <memory>

#include "platform/media/MicrophoneSource.h"

namespace platform {

// The device's microphone: whether the app may record (a device without one, or a refused
// permission, makes every recorder fail to prepare) and the sound in front of it, a quiet tone
// until the host or a test puts another. One for the process; SharedInstances::resetAll()
// restores it.
class Microphone {
  public:
    static Microphone& shared();

    bool isAvailable() const { return available_; }
    void setAvailable(bool available) { available_ = available; }
    const std::shared_ptr<MicrophoneSource>& source() const { return source_; }
    // Null puts the quiet tone back.
    void setSource(std::shared_ptr<MicrophoneSource> source);

  private:
    Microphone();
    bool available_ = true;
    std::shared_ptr<MicrophoneSource> source_;
};

}  // namespace platform
