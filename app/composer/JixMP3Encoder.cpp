/*
 * Turns interleaved 16-bit stereo into MP3 bytes gathered in bytes_, then writes them to a file.
 * The order is make, any number of encode calls, finish once, then writeTo. Each LAME call writes
 * straight into space added at the end of bytes_, which is then cut back to what was produced. A
 * LAME failure sets failed_, after which encode and finish do no more work.
 */
#include "app/composer/JixMP3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// LAME is fed at most this many frames a call, so that what it may write stays bounded.
constexpr std::size_t kLongestCall = 8192;
// What LAME asks of the output for a number of samples per channel: 1.25 × that + 7200.
constexpr std::size_t lameOutputFor(std::size_t frames) {
    // For a full call of 8192 frames this is 8192 × 5 / 4 + 7200 = 17440 bytes.
    return frames * 5 / 4 + 7200;
}

}  // namespace

std::unique_ptr<JixMP3Encoder> JixMP3Encoder::make(double sampleRate) {
    lame_global_flags* lame = lame_init();
    if (!lame) return nullptr;
    // The object owns the LAME handle from here on, so the failure return below also closes it
    // through the destructor.
    std::unique_ptr<JixMP3Encoder> encoder(new JixMP3Encoder(lame));
    lame_set_in_samplerate(lame, static_cast<int>(sampleRate));
    lame_set_VBR(lame, vbr_default);
    if (lame_init_params(lame) < 0) return nullptr;
    return encoder;
}

JixMP3Encoder::~JixMP3Encoder() {
    lame_close(lame_);
}

unsigned char* JixMP3Encoder::room(std::size_t size) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    return bytes_.data() + at;
}

bool JixMP3Encoder::encode(const std::int16_t* interleaved, std::size_t frames) {
    while (!failed_ && frames > 0) {
        const std::size_t now = std::min(frames, kLongestCall);
        const std::size_t size = lameOutputFor(now);
        const int written = lame_encode_buffer_interleaved(lame_, const_cast<short*>(interleaved),
                                                           static_cast<int>(now), room(size),
                                                           static_cast<int>(size));
        // Drops the unused room: with 17440 bytes added and 3000 written, 14440 are cut off. A
        // negative result is an error code and counts as 0, so a failed call leaves no bytes
        // behind.
        bytes_.resize(bytes_.size() - size + static_cast<std::size_t>(std::max(written, 0)));
        failed_ = written < 0;
        interleaved += now * kChannels;
        frames -= now;
    }
    return !failed_;
}

bool JixMP3Encoder::finish() {
    if (failed_) return false;
    const std::size_t size = lameOutputFor(kLongestCall);
    const int written = lame_encode_flush(lame_, room(size), static_cast<int>(size));
    bytes_.resize(bytes_.size() - size + static_cast<std::size_t>(std::max(written, 0)));
    failed_ = written < 0;
    if (failed_) return false;
    std::vector<unsigned char> tag(size);
    const std::size_t tagSize = lame_get_lametag_frame(lame_, tag.data(), tag.size());
    if (tagSize == 0) return true;
    // LAME names the room it would need when the frame does not fit.
    failed_ = tagSize > tag.size();
    if (failed_) return false;
    // The header frame overwrites the start of bytes_ and is not inserted; growing first keeps the
    // copy inside the buffer if less than one frame is there.
    if (bytes_.size() < tagSize) bytes_.resize(tagSize);
    std::memcpy(bytes_.data(), tag.data(), tagSize);
    return true;
}

bool JixMP3Encoder::writeTo(const std::string& path) const {
    std::error_code error;
    std::filesystem::remove(path, error);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), file) == bytes_.size();
    // fclose comes first in the condition so that the file is closed even after a short write; it
    // also flushes buffered data, so its own failure counts.
    written = std::fclose(file) == 0 && written;
    if (!written) std::filesystem::remove(path, error);
    return written;
}
