#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The sound in front of the device's microphone: PCM at a rate of its own, heard from its
// beginning by each recording, then silence (or again from the start when it loops). A source
// may state the level the recorder's meter reads, in decibels, instead of letting it be
// measured from the samples (tests feed levels this way).
class MicrophoneSource {
  public:
    // Interleaved 16-bit samples, one or two channels.
    MicrophoneSource(std::vector<std::int16_t> samples, int channels, double sampleRate,
                     bool loops = false);

    // What a phone hears in a quiet room: a soft 440 Hz tone, about −33 dB, without end.
    static std::shared_ptr<MicrophoneSource> quietTone();
    // A RIFF WAVE file of 16-bit PCM, one or two channels; none (and the reason) for any other.
    static std::shared_ptr<MicrophoneSource> wavFile(const std::string& path, std::string& problem);

    int channels() const { return channels_; }
    double sampleRate() const { return sampleRate_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }

    const std::optional<double>& statedPower() const { return statedPower_; }
    void setStatedPower(std::optional<double> decibels) { statedPower_ = decibels; }

    // Stereo frames at `rate` from frame `first` of a recording on: the source's channels as
    // they are (a mono source on both), its rate taken to `rate` by the nearest frame.
    void read(std::uint64_t first, std::int16_t* stereo, std::size_t frames, double rate) const;

  private:
    // `frames` of the source from frame `from` on, as stereo.
    void copyFrames(std::uint64_t from, std::size_t frames, std::int16_t* stereo) const;

    std::vector<std::int16_t> samples_;
    int channels_;
    double sampleRate_;
    bool loops_;
    std::optional<double> statedPower_;
};

}  // namespace platform
