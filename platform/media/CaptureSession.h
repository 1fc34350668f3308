#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/media/CaptureMetadataOutput.h"
#include "platform/ui/Object.h"
#include "platform/ui/Rect.h"

namespace platform {

class CaptureDeviceInput;

using CaptureSessionPreset = std::string;
inline const CaptureSessionPreset CaptureSessionPresetHigh = "high";
inline const CaptureSessionPreset CaptureSessionPreset1920x1080 = "1920x1080";

// A camera capture: inputs, outputs, a preset, running or not. Starting a capture with a camera
// asks the person for the camera when that is not decided yet. Codes held in front of the camera
// (injectCode, the host's and the tests' stand-in for a picture) reach the outputs of running
// captures with an allowed camera, on their queue; a capture stopped before the delivery gets
// nothing.
class CaptureSession : public Object {
  public:
    ~CaptureSession() override;

    const CaptureSessionPreset& sessionPreset() const { return preset_; }
    bool canSetSessionPreset(const CaptureSessionPreset& preset) const;
    void setSessionPreset(const CaptureSessionPreset& preset);

    bool canAddInput(const std::shared_ptr<CaptureDeviceInput>& input) const;
    void addInput(const std::shared_ptr<CaptureDeviceInput>& input);
    void removeInput(const std::shared_ptr<CaptureDeviceInput>& input);
    bool canAddOutput(const std::shared_ptr<CaptureMetadataOutput>& output) const;
    void addOutput(const std::shared_ptr<CaptureMetadataOutput>& output);
    void removeOutput(const std::shared_ptr<CaptureMetadataOutput>& output);
    const std::vector<std::shared_ptr<CaptureDeviceInput>>& inputs() const { return inputs_; }
    const std::vector<std::shared_ptr<CaptureMetadataOutput>>& outputs() const { return outputs_; }

    void startRunning();
    void stopRunning();
    bool isRunning() const { return running_; }

    // A code in front of the camera, at `bounds` in the camera's coordinates. False when no
    // running capture reads it (none runs, the camera is not allowed, no output looks for the
    // kind or the place is outside every rect of interest).
    static bool injectCode(const std::string& text, const Rect& bounds = Rect(0.4, 0.4, 0.2, 0.2),
                           const MetadataObjectType& type = MetadataObjectTypeQRCode);
    // The captures running now.
    static std::vector<std::shared_ptr<CaptureSession>> runningSessions();

  private:
    bool hasCamera() const;
    void updateOutputs();
    bool deliver(const std::shared_ptr<MetadataMachineReadableCodeObject>& code);

    CaptureSessionPreset preset_ = CaptureSessionPresetHigh;
    std::vector<std::shared_ptr<CaptureDeviceInput>> inputs_;
    std::vector<std::shared_ptr<CaptureMetadataOutput>> outputs_;
    bool running_ = false;
};

}  // namespace platform
