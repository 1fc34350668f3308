#pragma once

// The one listener of the voice player: told when the clip it asked for has stopped being its
// own (played to its end, or replaced by another listener's clip or by a recording). Every
// operation is optional; the recorder tells a listener only what it says it answers.
class JixVoiceRecorderDelegate {
  public:
    enum class Operation { VoicePlayerDidFinishPlaying };

    virtual ~JixVoiceRecorderDelegate() = default;
    virtual bool respondsTo(Operation operation) const { return false; }

    virtual void voicePlayerDidFinishPlaying() {}
};
