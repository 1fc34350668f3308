#include "platform/media/MP3Decoder.h"

#include <mpg123.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

namespace {

struct HandleDeleter {
    void operator()(mpg123_handle* handle) const {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};

struct StdioFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The decoder reads a frame's header and body apart, a few bytes each: read straight from the
// descriptor, a long file costs thousands of system calls, so it reads through stdio's buffer.
mpg123_ssize_t readBuffered(void* file, void* into, std::size_t bytes) {
    const auto got = std::fread(into, 1, bytes, static_cast<std::FILE*>(file));
    return got == 0 && std::ferror(static_cast<std::FILE*>(file))
               ? -1
               : static_cast<mpg123_ssize_t>(got);
}

off_t seekBuffered(void* file, off_t offset, int whence) {
    auto* stream = static_cast<std::FILE*>(file);
    if (::fseeko(stream, offset, whence) != 0) return -1;
    return ::ftello(stream);
}

// The buffer outlives the file and the file the handle that reads it (members end in reverse
// order).
struct MP3Stream {
    std::unique_ptr<char[]> buffer;
    std::unique_ptr<std::FILE, StdioFileCloser> file;
    std::unique_ptr<mpg123_handle, HandleDeleter> handle;
    long rate = 0;
    int channels = 0;
};

constexpr std::size_t kReadBufferBytes = 64 * 1024;

// A quiet handle on the file, set to give 16-bit samples at the stream's own rate and channels.
std::optional<MP3Stream> openFor16Bit(const std::string& path) {
    MP3Stream stream;
    stream.file.reset(std::fopen(path.c_str(), "rb"));
    if (!stream.file) return std::nullopt;
    stream.buffer = std::make_unique<char[]>(kReadBufferBytes);
    std::setvbuf(stream.file.get(), stream.buffer.get(), _IOFBF, kReadBufferBytes);
    int error = MPG123_OK;
    stream.handle.reset(mpg123_new(nullptr, &error));
    auto* handle = stream.handle.get();
    if (!handle) return std::nullopt;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    if (mpg123_replace_reader_handle(handle, readBuffered, seekBuffered, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, stream.file.get()) != MPG123_OK)
        return std::nullopt;
    int encoding = 0;
    if (mpg123_getformat(handle, &stream.rate, &stream.channels, &encoding) != MPG123_OK)
        return std::nullopt;
    mpg123_format_none(handle);
    if (mpg123_format(handle, stream.rate, stream.channels, MPG123_ENC_SIGNED_16) != MPG123_OK)
        return std::nullopt;
    return stream;
}

}  // namespace

std::optional<MP3Decoder::Audio> MP3Decoder::decodeFile(const std::string& path) {
    auto stream = openFor16Bit(path);
    if (!stream) return std::nullopt;
    auto* handle = stream->handle.get();
    Audio audio{stream->rate, stream->channels, {}};
    std::vector<unsigned char> buffer(mpg123_outblock(handle));
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(handle, buffer.data(), buffer.size(), &done);
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffer.data());
        audio.samples.insert(audio.samples.end(), samples, samples + done / 2);
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
    }
    if (audio.samples.empty()) return std::nullopt;
    return audio;
}

std::optional<double> MP3Decoder::durationOfFile(const std::string& path) {
    auto stream = openFor16Bit(path);
    if (!stream || stream->rate <= 0) return std::nullopt;
    auto* handle = stream->handle.get();
    // The scan walks every frame's header, so the length is exact rather than estimated.
    if (mpg123_scan(handle) != MPG123_OK) return std::nullopt;
    const auto frames = mpg123_length(handle);
    if (frames <= 0) return std::nullopt;
    return static_cast<double>(frames) / static_cast<double>(stream->rate);
}

}  // namespace platform
