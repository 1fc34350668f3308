#pragma once

#include <cstdint>

namespace platform {

// What a Core Audio Format file says of its samples in its 'desc' chunk, as the platform's
// audio stream description: every field big-endian on disk.
struct AudioStreamDescription {
    double sampleRate = 0;
    std::uint32_t formatID = 0;
    std::uint32_t formatFlags = 0;
    std::uint32_t bytesPerPacket = 0;
    std::uint32_t framesPerPacket = 0;
    std::uint32_t channelsPerFrame = 0;
    std::uint32_t bitsPerChannel = 0;
};

namespace caf {

constexpr std::uint32_t fourCC(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) << 24 | std::uint32_t(std::uint8_t(code[1])) << 16 |
           std::uint32_t(std::uint8_t(code[2])) << 8 | std::uint32_t(std::uint8_t(code[3]));
}

inline constexpr std::uint32_t kFileType = fourCC("caff");
inline constexpr std::uint16_t kFileVersion = 1;
inline constexpr std::uint32_t kDescChunk = fourCC("desc");
inline constexpr std::uint32_t kDataChunk = fourCC("data");
inline constexpr std::uint32_t kFreeChunk = fourCC("free");
inline constexpr std::uint32_t kLinearPCM = fourCC("lpcm");

// Linear PCM format flags.
inline constexpr std::uint32_t kIsFloat = 1u << 0;
inline constexpr std::uint32_t kIsBigEndian = 1u << 1;
inline constexpr std::uint32_t kIsSignedInteger = 1u << 2;
inline constexpr std::uint32_t kIsPacked = 1u << 3;

inline constexpr int kFileHeaderSize = 8;
inline constexpr int kChunkHeaderSize = 12;
inline constexpr int kDescSize = 32;
// The data chunk's own field before the samples.
inline constexpr int kEditCountSize = 4;
// The phone's recorder pads its header with a free chunk, so the samples start here.
inline constexpr int kSamplesOffset = 4096;
// The data size of a file still being written: the samples run to the end of the file.
inline constexpr std::int64_t kSizeUnknown = -1;

}  // namespace caf

}  // namespace platform
