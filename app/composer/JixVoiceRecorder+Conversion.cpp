// The recording's conversion to MP3 by the LAME encoder, read from its file in fixed blocks.

#include <filesystem>
#include <vector>

#include "app/composer/JixMP3Encoder.h"
#include "app/composer/JixVoiceRecorder.h"
#include "platform/media/CAFReader.h"

namespace {

constexpr std::size_t kBlockFrames = 8192;

}  // namespace

bool JixVoiceRecorder::convertCAFToMP3WithCAFPath(const std::string& cafPath,
                                                  const std::string& mp3Path) {
    std::error_code error;
    std::filesystem::remove(mp3Path, error);
    // The recording is read by its chunks: only 16-bit linear PCM of two channels is taken.
    auto caf = platform::CAFReader::open(cafPath);
    if (!caf || caf->channels() != JixMP3Encoder::kChannels) return false;
    auto encoder = JixMP3Encoder::make(kSampleRate);
    if (!encoder) return false;
    std::vector<std::int16_t> pcm(kBlockFrames * JixMP3Encoder::kChannels);
    while (const auto frames = caf->readFrames(pcm.data(), kBlockFrames)) {
        if (!encoder->encode(pcm.data(), frames)) return false;
    }
    return encoder->finish() && encoder->writeTo(mp3Path);
}
