#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "platform/media/CAFWriter.h"

namespace app_test {

// Stereo frames of a 440 Hz tone at the recorder's rate, loud enough to encode as sound.
inline std::vector<std::int16_t> toneFrames(double seconds, double rate = 8000) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(
            std::lround(8000 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate)));
        samples[2 * i] = samples[2 * i + 1] = v;
    }
    return samples;
}

// A recording as the phone's recorder leaves it: a CAF of 16-bit stereo PCM at 8 kHz.
inline bool writeToneCAF(const std::string& path, double seconds) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    auto writer = platform::CAFWriter::create(path, 8000, 2);
    if (!writer) return false;
    const auto samples = toneFrames(seconds);
    return writer->append(samples.data(), samples.size() / 2) && writer->finish();
}

}  // namespace app_test
