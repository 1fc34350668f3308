#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/CAFFormat.h"

namespace platform {

class CAFWriter;
class MicrophoneSource;

enum class AudioQuality { Min = 0, Low = 0x20, Medium = 0x40, High = 0x60, Max = 0x7f };

// What the recorder is asked to write.
struct AudioRecorderSettings {
    double sampleRate = 44100;
    std::uint32_t formatID = caf::kLinearPCM;
    int linearPCMBitDepth = 16;
    int numberOfChannels = 2;
    AudioQuality encoderQuality = AudioQuality::Medium;
};

// Records the device's microphone into a Core Audio Format file of 16-bit linear PCM, on the
// main run loop's clock: the frames of the time that passed are taken from the microphone's
// source whenever the recorder looks (its meters, its stop), so a recording of 3.7 s of clock
// time holds 3.7 s of samples. The meters read the frames since the last update: the average
// and the peak power per channel in decibels (0 at full scale, −160 for silence). Recording
// needs the audio session's record category, active. Main thread only.
class AudioRecorder {
  public:
    static constexpr double kSilence = -160;

    // None, and why, for settings other than 16-bit linear PCM of one or two channels.
    static std::shared_ptr<AudioRecorder> make(const std::string& path,
                                               const AudioRecorderSettings& settings,
                                               std::string* error = nullptr);
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    const std::string& path() const { return path_; }
    const AudioRecorderSettings& settings() const { return settings_; }

    // Creates the file; false without a usable microphone or when the file cannot be made.
    bool prepareToRecord();
    // Prepares when not yet prepared; false when that fails or the session does not record.
    bool record();
    // Ends the file.
    void stop();
    bool isRecording() const { return recording_; }
    // Seconds recorded while recording; 0 otherwise.
    double currentTime() const;
    // Removes the file; false while recording.
    bool deleteRecording();

    bool isMeteringEnabled() const { return metering_; }
    void setMeteringEnabled(bool enabled) { metering_ = enabled; }
    void updateMeters();
    double averagePowerForChannel(int channel) const;
    double peakPowerForChannel(int channel) const;

  private:
    AudioRecorder(std::string path, AudioRecorderSettings settings);
    // Takes the frames due by now from the microphone into the file.
    void capture();

    std::string path_;
    AudioRecorderSettings settings_;
    std::unique_ptr<CAFWriter> writer_;
    std::shared_ptr<MicrophoneSource> source_;
    bool recording_ = false;
    bool metering_ = false;
    double startedAt_ = 0;
    std::uint64_t captured_ = 0;
    // The frames since the meters were last updated, interleaved stereo.
    std::vector<std::int16_t> sinceMeters_;
    double average_[2] = {kSilence, kSilence};
    double peak_[2] = {kSilence, kSilence};
};

}  // namespace platform
