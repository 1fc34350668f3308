#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct lame_global_struct;

// The LAME encoder as voice clips use it: interleaved 16-bit stereo at the recording's rate in,
// variable-bit-rate MP3 out, held in memory until it is written. LAME gathers its input into
// frames of its own, so the bytes do not depend on how the sound is cut into calls.
class JixMP3Encoder {
  public:
    static constexpr int kChannels = 2;

    // None when LAME cannot encode at that rate.
    static std::unique_ptr<JixMP3Encoder> make(double sampleRate);
    ~JixMP3Encoder();
    JixMP3Encoder(const JixMP3Encoder&) = delete;
    JixMP3Encoder& operator=(const JixMP3Encoder&) = delete;

    // False once LAME has failed.
    bool encode(const std::int16_t* interleaved, std::size_t frames);
    // Ends the clip: what LAME still holds, then the VBR header frame LAME left at the start,
    // filled in now that the length is known, so that players read the clip's true duration.
    bool finish();
    const std::vector<unsigned char>& bytes() const { return bytes_; }
    // Replaces the file at `path` with the bytes; false, with no file left there, when that
    // fails.
    bool writeTo(const std::string& path) const;

  private:
    explicit JixMP3Encoder(lame_global_struct* lame) : lame_(lame) {}
    // Grows bytes_ by what LAME may write for so many frames; hands back where it writes.
    unsigned char* room(std::size_t size);

    lame_global_struct* lame_;
    std::vector<unsigned char> bytes_;
    bool failed_ = false;
};
