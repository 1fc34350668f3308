#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// MP3 files decoded by libmpg123, as the phone's audio player reads them.
class MP3Decoder {
  public:
    struct Audio {
        long sampleRate = 0;
        int channels = 0;
        // Interleaved 16-bit samples.
        std::vector<std::int16_t> samples;

        std::size_t frameCount() const {
            return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
        }
        double duration() const { return sampleRate > 0 ? double(frameCount()) / sampleRate : 0; }
    };

    // None when the file cannot be read or holds no MP3 frame.
    static std::optional<Audio> decodeFile(const std::string& path);
    // The seconds decodeFile's samples last, from the frames' headers without decoding them
    // (the encoder's delay and padding dropped as decoding drops them); none where decodeFile
    // gives none.
    static std::optional<double> durationOfFile(const std::string& path);
};

}  // namespace platform
