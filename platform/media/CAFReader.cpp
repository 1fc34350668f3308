/*
 * Walks the file's chunks up to the sample data, then hands out samples from there on request.
 * open() and read() give a reader only when parse() succeeds, which leaves the stream at the first
 * sample and the frame count settled. readFrames() goes on from that position and relies on the
 * format checks made in readDescription().
 */
#include "platform/media/CAFReader.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <vector>

namespace platform {

namespace {

constexpr int kMaxChannels = 8;

// Puts the first byte highest, whatever the machine's own order: bytes 00 00 10 00 give 4096.
std::uint64_t big(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

bool readExactly(std::istream& in, unsigned char* into, std::size_t count) {
    in.read(reinterpret_cast<char*>(into), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

// Bytes from the current position to the end, found by seeking there and back, so the stream must
// be seekable; 0 when the position cannot be told.
std::int64_t remaining(std::istream& in) {
    const auto here = in.tellg();
    in.seekg(0, std::ios::end);
    const auto end = in.tellg();
    in.seekg(here);
    return here < 0 || end < here ? 0 : static_cast<std::int64_t>(end - here);
}

}  // namespace

std::optional<CAFReader> CAFReader::open(const std::string& path) {
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) return std::nullopt;
    return read(std::move(file));
}

std::optional<CAFReader> CAFReader::read(std::unique_ptr<std::istream> stream) {
    if (!stream) return std::nullopt;
    CAFReader reader(std::move(stream));
    if (!reader.parse()) return std::nullopt;
    return reader;
}

bool CAFReader::parse() {
    auto& in = *stream_;
    unsigned char header[caf::kFileHeaderSize];
    if (!readExactly(in, header, sizeof header) || big(header, 4) != caf::kFileType ||
        big(header + 4, 2) != caf::kFileVersion)
        return false;
    bool described = false;
    for (;;) {
        unsigned char chunk[caf::kChunkHeaderSize];
        if (!readExactly(in, chunk, sizeof chunk)) return false;
        const auto type = static_cast<std::uint32_t>(big(chunk, 4));
        const auto size = static_cast<std::int64_t>(big(chunk + 4, 8));
        // Measured after the chunk's header, so it can be compared directly with the size the
        // header states.
        const std::int64_t left = remaining(in);
        if (type == caf::kDataChunk) {
            // The frame count below divides by bytesPerPacket, which is zero until a description
            // has been read.
            if (!described) return false;
            if (size != caf::kSizeUnknown && size < caf::kEditCountSize) return false;
            unsigned char editCount[caf::kEditCountSize];
            if (!readExactly(in, editCount, sizeof editCount)) return false;
            std::int64_t bytes = left - caf::kEditCountSize;
            // The stated size includes the edit count: 4004 means 4000 bytes of samples, or 1000
            // stereo frames. If only 2000 of those bytes are in the file, it counts 500.
            if (size != caf::kSizeUnknown && size - caf::kEditCountSize < bytes)
                bytes = size - caf::kEditCountSize;
            frames_ = static_cast<std::uint64_t>(bytes) / description_.bytesPerPacket;
            framesLeft_ = frames_;
            return true;
        }
        // Applies to chunks other than the data chunk: an unknown size, being negative, is refused
        // here, as is one that runs past the file's end.
        if (size < 0 || size > left) return false;
        if (type == caf::kDescChunk) {
            if (described || !readDescription(size)) return false;
            described = true;
        } else {
            // Chunks of other types, such as free padding, are passed over unread.
            in.seekg(size, std::ios::cur);
            if (!in) return false;
        }
    }
}

bool CAFReader::readDescription(std::int64_t size) {
    if (size < caf::kDescSize) return false;
    unsigned char d[caf::kDescSize];
    if (!readExactly(*stream_, d, sizeof d)) return false;
    // A longer description is allowed; its extra bytes are skipped so that the next read starts at
    // a chunk header.
    stream_->seekg(size - caf::kDescSize, std::ios::cur);
    auto& out = description_;
    out.sampleRate = std::bit_cast<double>(big(d, 8));
    std::uint32_t* fields[] = {&out.formatID,        &out.formatFlags,      &out.bytesPerPacket,
                               &out.framesPerPacket, &out.channelsPerFrame, &out.bitsPerChannel};
    for (int i = 0; i < 6; ++i) *fields[i] = static_cast<std::uint32_t>(big(d + 8 + 4 * i, 4));
    // These limits keep later arithmetic sound: bytesPerPacket is never zero, and equals the two
    // bytes per sample that readFrames() allots, so 4 for stereo.
    return *stream_ && std::isfinite(out.sampleRate) && out.sampleRate > 0 &&
           out.formatID == caf::kLinearPCM && !(out.formatFlags & caf::kIsFloat) &&
           out.bitsPerChannel == 16 && out.channelsPerFrame >= 1 &&
           out.channelsPerFrame <= kMaxChannels && out.framesPerPacket == 1 &&
           out.bytesPerPacket == 2 * out.channelsPerFrame;
}

// The caller's buffer must hold maxFrames times the channel count of samples.
std::size_t CAFReader::readFrames(std::int16_t* samples, std::size_t maxFrames) {
    const std::size_t frames =
        static_cast<std::size_t>(std::min<std::uint64_t>(maxFrames, framesLeft_));
    if (frames == 0) return 0;
    const std::size_t count = frames * description_.channelsPerFrame;
    std::vector<unsigned char> bytes(count * 2);
    stream_->read(reinterpret_cast<char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    // A read cut short keeps whole frames only: 10 bytes of stereo give 2 frames, and the last 2
    // bytes are dropped.
    const std::size_t got =
        static_cast<std::size_t>(stream_->gcount()) / description_.bytesPerPacket;
    const bool bigEndian = description_.formatFlags & caf::kIsBigEndian;
    for (std::size_t i = 0; i < got * description_.channelsPerFrame; ++i) {
        // Big-endian bytes 12 34 and little-endian bytes 34 12 both give 0x1234.
        const unsigned char lo = bytes[2 * i + (bigEndian ? 1 : 0)];
        const unsigned char hi = bytes[2 * i + (bigEndian ? 0 : 1)];
        samples[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(hi << 8 | lo));
    }
    // A short read ends the sound for good, so later calls return 0 without touching the stream.
    framesLeft_ = got < frames ? 0 : framesLeft_ - got;
    return got;
}

}  // namespace platform
