#pragma once

#include <cstdint>
#include <string>

// The owner of an input bar: it takes the text to send, the voice clip, the image source to
// pick from, and every move of the bar. Every operation is optional; the bar tells an owner
// only what it says it answers.
class JixInputViewDelegate {
  public:
    enum class Operation {
        InputViewInputText,
        InputViewBeginRecording,
        InputViewEndRecordingWithPath,
        InputViewCancelRecording,
        InputViewPickImageWithSourceType,
        InpuViewMoveToOrignY
    };

    virtual ~JixInputViewDelegate() = default;
    virtual bool respondsTo(Operation operation) const { return false; }

    // The text to send; the bar keeps it until the owner runs the bar's clearWhenSent. True when
    // it went out.
    virtual bool inputViewInputText(const std::string& text) { return true; }
    virtual void inputViewBeginRecording() {}
    // The clip's "voicePath" and "voiceDuration".
    virtual void inputViewEndRecordingWithPath(const std::string& path,
                                               const std::string& duration) {}
    virtual void inputViewCancelRecording() {}
    // 0 the photo library, 1 the camera.
    virtual void inputViewPickImageWithSourceType(std::int64_t sourceType) {}
    // The bar's new top and the duration of its move, told before it moves.
    virtual void inpuViewMoveToOrignY(double y, double duration) {}
};
