#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/media/CAFFormat.h"

namespace platform {

// Writes a Core Audio Format file of interleaved 16-bit little-endian linear PCM as the phone's
// recorder does: the file header, 'desc', a 'free' chunk that pads the header so the samples
// begin at byte 4096, then 'data'. The data size says "unknown" until finish() writes it, so a
// file cut short by a crash still reads up to what reached the disk. The samples go out in
// blocks of kBufferSize bytes: each write to the disk costs far more than the bytes it carries.
class CAFWriter {
  public:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    // None when the file cannot be created.
    static std::unique_ptr<CAFWriter> create(const std::string& path, double sampleRate,
                                             int channels);
    ~CAFWriter();
    CAFWriter(const CAFWriter&) = delete;
    CAFWriter& operator=(const CAFWriter&) = delete;

    // Appends whole frames (channels samples each); false when the disk refuses them.
    bool append(const std::int16_t* samples, std::size_t frames);
    // Writes the data size and closes the file; false when that fails.
    bool finish();

    std::uint64_t framesWritten() const { return frames_; }
    const AudioStreamDescription& description() const { return description_; }

  private:
    CAFWriter(std::unique_ptr<char[]> buffer, std::FILE* file, AudioStreamDescription description);
    bool writeHeader();

    // Outlives file_, whose buffer it is.
    std::unique_ptr<char[]> buffer_;
    std::FILE* file_;
    AudioStreamDescription description_;
    std::uint64_t frames_ = 0;
};

}  // namespace platform
