#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "platform/media/CAFFormat.h"

namespace platform {

// Reads the samples of a Core Audio Format file of 16-bit integer linear PCM by its chunks: the
// file header, the 'desc' chunk that says what the samples are, and the 'data' chunk that holds
// them, wherever they lie. A file of anything else, or one whose chunks do not fit, opens as
// nothing. A data chunk of unknown size, or one longer than the file, runs to the file's end.
class CAFReader {
  public:
    static std::optional<CAFReader> open(const std::string& path);
    // Reads from any stream (a fuzzer's bytes).
    static std::optional<CAFReader> read(std::unique_ptr<std::istream> stream);

    const AudioStreamDescription& description() const { return description_; }
    int channels() const { return static_cast<int>(description_.channelsPerFrame); }
    // Whole frames the data chunk holds.
    std::uint64_t frameCount() const { return frames_; }
    double duration() const { return double(frames_) / description_.sampleRate; }

    // Up to maxFrames frames of interleaved samples in the machine's order, from where the last
    // read ended; how many were read (0 at the end).
    std::size_t readFrames(std::int16_t* samples, std::size_t maxFrames);

  private:
    explicit CAFReader(std::unique_ptr<std::istream> stream) : stream_(std::move(stream)) {}
    bool parse();
    bool readDescription(std::int64_t size);

    std::unique_ptr<std::istream> stream_;
    AudioStreamDescription description_;
    std::uint64_t frames_ = 0;
    std::uint64_t framesLeft_ = 0;
};

}  // namespace platform
