/*
 * Writes interleaved 16-bit PCM to a CAF file through a stdio stream whose large buffer the writer
 * owns. create() opens the file and writes a fixed-length header, append() adds frames and counts
 * them, and finish() goes back to fill in the data size and closes the file. After finish() the
 * null file_ makes append() and finish() return false.
 */
#include "platform/media/CAFWriter.h"

#include <unistd.h>

#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Most significant byte first, keeping just the low `bytes` bytes: 0x1234 in 2 bytes gives 0x12,
// 0x34.
void putBig(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void putChunkHeader(std::vector<unsigned char>& out, std::uint32_t type, std::int64_t size) {
    putBig(out, type, 4);
    putBig(out, static_cast<std::uint64_t>(size), 8);
}

}  // namespace

std::unique_ptr<CAFWriter> CAFWriter::create(const std::string& path, double sampleRate,
                                             int channels) {
    // Written as !(sampleRate > 0) so that a NaN rate is refused too.
    if (channels < 1 || channels > 2 || !(sampleRate > 0)) return nullptr;
    // A file already there is unlinked, not truncated: cutting an old recording down in place
    // costs more, and the file system then writes the new one out when it is closed (its guard
    // for files replaced by truncation).
    ::unlink(path.c_str());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return nullptr;
    auto buffer = std::make_unique<char[]>(kBufferSize);
    // setvbuf has to come before any other operation on the stream.
    std::setvbuf(file, buffer.get(), _IOFBF, kBufferSize);
    AudioStreamDescription d;
    d.sampleRate = sampleRate;
    d.formatID = caf::kLinearPCM;
    d.formatFlags = caf::kIsSignedInteger | caf::kIsPacked;
    // One packet is one frame: 2 bytes for mono, 4 for stereo.
    d.bytesPerPacket = 2u * static_cast<std::uint32_t>(channels);
    d.framesPerPacket = 1;
    d.channelsPerFrame = static_cast<std::uint32_t>(channels);
    d.bitsPerChannel = 16;
    std::unique_ptr<CAFWriter> writer(new CAFWriter(std::move(buffer), file, d));
    // Returning here destroys the writer, and its destructor closes the file.
    if (!writer->writeHeader()) return nullptr;
    return writer;
}

CAFWriter::CAFWriter(std::unique_ptr<char[]> buffer, std::FILE* file,
                     AudioStreamDescription description)
    : buffer_(std::move(buffer)), file_(file), description_(description) {}

// Without finish() the buffered samples are still flushed, but the data size stays unknown.
// buffer_ is still alive here, as fclose needs.
CAFWriter::~CAFWriter() {
    if (file_) std::fclose(file_);
}

bool CAFWriter::writeHeader() {
    std::vector<unsigned char> h;
    putBig(h, caf::kFileType, 4);
    putBig(h, caf::kFileVersion, 2);
    putBig(h, 0, 2);
    putChunkHeader(h, caf::kDescChunk, caf::kDescSize);
    putBig(h, std::bit_cast<std::uint64_t>(description_.sampleRate), 8);
    for (auto field :
         {description_.formatID, description_.formatFlags, description_.bytesPerPacket,
          description_.framesPerPacket, description_.channelsPerFrame, description_.bitsPerChannel})
        putBig(h, field, 4);
    // With samples at 4096, a 4-byte edit count and a 12-byte chunk header, 'data' starts at 4080;
    // after the 52 bytes so far, 'free' gets a size of 4080 - 52 - 12 = 4016.
    const std::size_t dataHeaderAt =
        caf::kSamplesOffset - caf::kEditCountSize - caf::kChunkHeaderSize;
    putChunkHeader(h, caf::kFreeChunk,
                   static_cast<std::int64_t>(dataHeaderAt - h.size() - caf::kChunkHeaderSize));
    h.resize(dataHeaderAt, 0);
    putChunkHeader(h, caf::kDataChunk, caf::kSizeUnknown);
    putBig(h, 0, caf::kEditCountSize);
    return std::fwrite(h.data(), 1, h.size(), file_) == h.size();
}

bool CAFWriter::append(const std::int16_t* samples, std::size_t frames) {
    if (!file_) return false;
    const std::size_t count = frames * description_.channelsPerFrame;
    bool written;
    if constexpr (std::endian::native == std::endian::little) {
        // The samples in memory are already the file's bytes.
        written = std::fwrite(samples, sizeof(std::int16_t), count, file_) == count;
    } else {
        std::vector<unsigned char> bytes(count * 2);
        for (std::size_t i = 0; i < count; ++i) {
            const auto v = static_cast<std::uint16_t>(samples[i]);
            bytes[2 * i] = static_cast<unsigned char>(v & 0xff);
            bytes[2 * i + 1] = static_cast<unsigned char>(v >> 8);
        }
        written = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
    }
    if (!written) return false;
    // Counted only after a complete write, since finish() derives the data size from it.
    frames_ += frames;
    return true;
}

bool CAFWriter::finish() {
    if (!file_) return false;
    // The chunk size includes the edit count: 1000 stereo frames give 4 + 4000.
    const std::uint64_t size = caf::kEditCountSize + frames_ * description_.bytesPerPacket;
    std::vector<unsigned char> field;
    putBig(field, size, 8);
    // The size field follows the 4-byte chunk type: 4096 - 4 - 8 = 4084.
    const long at = caf::kSamplesOffset - caf::kEditCountSize - 8;
    bool ok = std::fseek(file_, at, SEEK_SET) == 0 &&
              std::fwrite(field.data(), 1, field.size(), file_) == field.size();
    // fclose comes first in the condition so that it runs even when the patch failed.
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

}  // namespace platform
