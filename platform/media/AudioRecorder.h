#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/CAFFormat.h"

namespace platform {

class CAFWriter;
class MicrophoneSource;
class SampleBlocks;
class SerialQueue;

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
// source when the recorder looks (its meters, its stop), so a recording of 3.7 s of clock time
// holds 3.7 s of samples. The meters read the frames since the last update: the average and the
// peak power per channel in decibels (0 at full scale, −160 for silence). The file and the
// samples listener take the frames in blocks of kFileBatchFrames (a second at 8 kHz) and the rest
// at the stop, so that a meter's tick only sums its own frames; the file is written off the main
// thread, one block after another, so that the disk never holds up the main thread while it
// records; it is whole once stop() returns. Recording needs the audio session's record category,
// active. Main thread only.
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

    // Told of the frames each time a block of them is taken for the file, interleaved in the
    // file's channels, on the main thread: a listener that encodes the sound as it comes hears
    // what the file holds.
    using SamplesListener = std::function<void(const std::int16_t* samples, std::size_t frames)>;
    void setSamplesListener(SamplesListener listener) { samplesListener_ = std::move(listener); }

    bool isMeteringEnabled() const { return metering_; }
    void setMeteringEnabled(bool enabled) { metering_ = enabled; }
    void updateMeters();
    double averagePowerForChannel(int channel) const;
    double peakPowerForChannel(int channel) const;

  private:
    AudioRecorder(std::string path, AudioRecorderSettings settings);
    // What the meters have heard since they were last updated, per channel.
    struct MeterSums {
        double squares[2] = {0, 0};
        double peak[2] = {0, 0};
        std::size_t frames = 0;
    };
    // The power a source states, or the sums of the frames heard (none: silence).
    struct MeterReading {
        std::optional<double> stated;
        MeterSums heard;
    };

    static constexpr std::size_t kFileBatchFrames = 8192;

    std::uint64_t framesDue() const;
    // Brings the meters up to now, and the file too when a batch of frames is due or
    // `toTheEnd`: the meters' ticks, a hundred a second, read only the frames they sum.
    void look(bool toTheEnd);
    void meterUpTo(std::uint64_t due);
    // Takes the frames up to `due` from the microphone for the file and the listener.
    void capture(std::uint64_t due);
    void addToMeters(const std::int16_t* stereo, std::size_t frames);
    void handToFile(const std::int16_t* samples, std::size_t frames);
    std::size_t channels() const { return static_cast<std::size_t>(settings_.numberOfChannels); }

    std::string path_;
    AudioRecorderSettings settings_;
    // Written by disk_'s work only, once made.
    std::shared_ptr<CAFWriter> writer_;
    std::unique_ptr<SerialQueue> disk_;
    // The file's blocks, back from disk_'s work for the next second.
    std::shared_ptr<SampleBlocks> blocks_;
    std::shared_ptr<MicrophoneSource> source_;
    SamplesListener samplesListener_;
    bool recording_ = false;
    bool metering_ = false;
    double startedAt_ = 0;
    std::uint64_t captured_ = 0;
    std::uint64_t meteredUpTo_ = 0;
    // Summed as the frames come, so that the meters, updated a hundred times a second, keep no
    // copy of the sound.
    MeterSums sinceMeters_;
    // The frames of one capture, kept from one to the next.
    std::vector<std::int16_t> stereo_;
    std::vector<std::int16_t> mono_;
    // What the meters read at their last update, turned into decibels when asked: of the four
    // readings a caller mostly wants one.
    MeterReading metered_;
};

}  // namespace platform
