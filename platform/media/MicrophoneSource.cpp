/*
 * Holds 16-bit samples, made as a tone or read from a WAVE file, and hands them out as stereo at
 * the rate the caller asks for. Both makers go through the constructor, which settles the channel
 * count, rate and whole frames that the reading code divides and indexes by. A read keeps no
 * position: the caller passes the first frame each time, so several readers can share one source.
 */
#include "platform/media/MicrophoneSource.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace platform {

namespace {

// Builds the value from the last byte down: 0x40 0x1F gives 0x1F40, or 8000. The caller checks
// that the bytes are there. The unsigned cast keeps a byte above 0x7F from spreading its sign over
// the higher bits.
std::uint32_t little(const std::string& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

MicrophoneSource::MicrophoneSource(std::vector<std::int16_t> samples, int channels,
                                   double sampleRate, bool loops)
    : samples_(std::move(samples)),
      channels_(channels == 2 ? 2 : 1),
      sampleRate_(sampleRate > 0 ? sampleRate : 8000),
      loops_(loops) {
    // Drops a last half frame: five stereo samples become four.
    samples_.resize(samples_.size() - samples_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<MicrophoneSource> MicrophoneSource::quietTone() {
    constexpr double kRate = 8000;
    // Worked out once: every restart of the app's shared instances asks for the tone again.
    static const std::vector<std::int16_t> second = [] {
        // A second holds 440 full cycles, so the loop joins its end to its start without a click.
        constexpr double kFrequency = 440, kAmplitude = 1000;
        std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(
                std::lround(kAmplitude * std::sin(2 * std::numbers::pi * kFrequency * i / kRate)));
        return samples;
    }();
    return std::make_shared<MicrophoneSource>(second, 1, kRate, true);
}

std::shared_ptr<MicrophoneSource> MicrophoneSource::wavFile(const std::string& path,
                                                            std::string& problem) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "cannot read " + path;
        return nullptr;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        problem = path + " is no WAVE file";
        return nullptr;
    }
    int channels = 0;
    double rate = 0;
    // Walks the chunks, each a four-byte type and a four-byte size before its body. The format
    // must come before the samples: a data chunk met earlier is passed over.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string type = bytes.substr(at, 4);
        const std::size_t size = little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A file cut short keeps the samples it has.
        if (size > bytes.size() - body && type != "data") break;
        if (type == "fmt " && size >= 16) {
            if (little(bytes, body, 2) != 1 || little(bytes, body + 14, 2) != 16) {
                problem = path + " is not 16-bit PCM";
                return nullptr;
            }
            channels = static_cast<int>(little(bytes, body + 2, 2));
            rate = little(bytes, body + 4, 4);
        } else if (type == "data" && channels >= 1 && channels <= 2 && rate > 0) {
            std::vector<std::int16_t> samples(std::min(size, bytes.size() - body) / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<std::int16_t>(little(bytes, body + 2 * i, 2));
            return std::make_shared<MicrophoneSource>(std::move(samples), channels, rate);
        }
        // Chunks start on even offsets, so a body of 5 bytes is followed by one byte of padding.
        at = body + size + (size & 1);
    }
    problem = path + " has no 16-bit PCM of one or two channels";
    return nullptr;
}

void MicrophoneSource::read(std::uint64_t first, std::int16_t* stereo, std::size_t frames,
                            double rate) const {
    const std::size_t count = frameCount();
    const double step = sampleRate_ / rate;
    // An empty source comes this way too, which keeps the modulo below from dividing by zero.
    if (count == 0 || step != 1.0) {
        for (std::size_t i = 0; i < frames; ++i) {
            // Worked out from the absolute frame, so one read carries on exactly where the last
            // ended. From 8000 to 16000 the step is 0.5, and frames 2 and 3 both take source frame
            // 1.
            const auto at = static_cast<std::uint64_t>(std::floor(double(first + i) * step));
            if (count > 0 && (loops_ || at < count)) {
                copyFrames(at % count, 1, stereo + 2 * i);
            } else {
                stereo[2 * i] = stereo[2 * i + 1] = 0;
            }
        }
        return;
    }
    // At the source's own rate the frames follow one another: copied in runs up to the source's
    // end, not looked up one by one (the meter reads a hundred times a second).
    std::size_t done = 0;
    for (std::uint64_t at = first; done < frames;) {
        if (!loops_ && at >= count) {
            std::fill(stereo + 2 * done, stereo + 2 * frames, std::int16_t{0});
            return;
        }
        // With 8000 frames, a read of 300 from 7900 copies 100, then 200 from the start if it
        // loops, or silence if not.
        const std::uint64_t in = at % count;
        const auto run =
            static_cast<std::size_t>(std::min<std::uint64_t>(frames - done, count - in));
        copyFrames(in, run, stereo + 2 * done);
        done += run;
        at += run;
    }
}

// The caller keeps the range inside the source and gives room for two samples a frame.
void MicrophoneSource::copyFrames(std::uint64_t from, std::size_t frames,
                                  std::int16_t* stereo) const {
    const std::int16_t* in = samples_.data() + from * static_cast<std::uint64_t>(channels_);
    if (channels_ == 2) {
        std::copy(in, in + 2 * frames, stereo);
        return;
    }
    for (std::size_t i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = in[i];
}

}  // namespace platform
