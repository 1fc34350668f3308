#pragma once

#include <string>

// The owner of a topic list's quick-post bar: it opens the camera or the topic editor, or posts
// the clip. Every operation is optional; the bar tells an owner only what it says it answers.
class KibVoiceInputViewDelegate {
  public:
    enum class Operation {
        VoiceInputViewClickedCamera,
        VoiceInputViewClickedTextButton,
        VoiceInputViewEndRecordingWithPath
    };

    virtual ~KibVoiceInputViewDelegate() = default;
    virtual bool respondsTo(Operation operation) const { return false; }

    virtual void voiceInputViewClickedCamera() {}
    virtual void voiceInputViewClickedTextButton() {}
    // The clip's "voicePath" and "voiceDuration".
    virtual void voiceInputViewEndRecordingWithPath(const std::string& path,
                                                    const std::string& duration) {}
};
