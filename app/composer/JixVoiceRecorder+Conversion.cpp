// The recording's conversion to MP3 by the LAME encoder, streamed through fixed buffers.

#include <lame/lame.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/composer/JixVoiceRecorder.h"
#include "platform/media/CAFReader.h"

namespace {

constexpr int kFrames = 8192;
constexpr int kChannels = 2;
// What LAME asks of the output buffer for a number of samples per channel: 1.25 × that + 7200.
constexpr int kMP3BufferSize = kFrames * 5 / 4 + 7200;

struct LameDeleter {
    void operator()(lame_global_flags* lame) const { lame_close(lame); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<lame_global_flags, LameDeleter> makeEncoder(double sampleRate) {
    std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
    if (!lame) return nullptr;
    lame_set_in_samplerate(lame.get(), static_cast<int>(sampleRate));
    lame_set_VBR(lame.get(), vbr_default);
    if (lame_init_params(lame.get()) < 0) return nullptr;
    return lame;
}

// Every frame of the reader through the encoder into the file; false at the first error.
bool encode(platform::CAFReader& caf, lame_global_flags* lame, std::FILE* mp3) {
    std::vector<short> pcm(kFrames * kChannels);
    std::vector<unsigned char> out(kMP3BufferSize);
    for (;;) {
        const auto frames = caf.readFrames(pcm.data(), kFrames);
        const int bytes =
            frames > 0 ? lame_encode_buffer_interleaved(lame, pcm.data(), static_cast<int>(frames),
                                                        out.data(), kMP3BufferSize)
                       : lame_encode_flush(lame, out.data(), kMP3BufferSize);
        if (bytes < 0) return false;
        if (std::fwrite(out.data(), 1, static_cast<std::size_t>(bytes), mp3) !=
            static_cast<std::size_t>(bytes))
            return false;
        if (frames == 0) break;
    }
    // The VBR header frame LAME left at the start, filled in now that the length is known, so
    // that players read the clip's true duration.
    const auto tag = lame_get_lametag_frame(lame, out.data(), out.size());
    if (tag == 0) return true;
    return tag <= out.size() && std::fseek(mp3, 0, SEEK_SET) == 0 &&
           std::fwrite(out.data(), 1, tag, mp3) == tag;
}

}  // namespace

bool JixVoiceRecorder::convertCAFToMP3WithCAFPath(const std::string& cafPath,
                                                  const std::string& mp3Path) {
    std::error_code error;
    std::filesystem::remove(mp3Path, error);
    // The recording is read by its chunks: only 16-bit linear PCM of two channels is taken.
    auto caf = platform::CAFReader::open(cafPath);
    if (!caf || caf->channels() != kChannels) return false;
    auto lame = makeEncoder(kSampleRate);
    if (!lame) return false;
    std::unique_ptr<std::FILE, FileCloser> mp3(std::fopen(mp3Path.c_str(), "wb"));
    if (!mp3) return false;
    bool written = encode(*caf, lame.get(), mp3.get());
    written = std::fclose(mp3.release()) == 0 && written;
    if (!written) std::filesystem::remove(mp3Path, error);
    return written;
}
