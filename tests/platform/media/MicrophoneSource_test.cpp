// What the microphone hears: the quiet tone by default, or the PCM of a WAVE file.

#include "platform/media/MicrophoneSource.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Sandbox.h"
#include "platform/media/Microphone.h"
#include "platform/ui/UiTest.h"

namespace platform {
namespace {

// Writes the lowest byte first, as RIFF wants it: le(0xfffe, 2) gives FE FF, which is -2 when read
// as a signed 16-bit sample. Ask for four bytes at most, since a wider shift is undefined for a
// 32-bit value.
std::string le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

// A RIFF WAVE file with a format chunk and the samples' bytes.
std::string wave(int format, int channels, int rate, int bits, const std::string& samples,
                 const std::string& extra = "") {
    // The two derived fields are bytes per second and bytes per frame: 16-bit stereo at 16000 Hz
    // gives 64000 and 4.
    const std::string fmt = le(format, 2) + le(channels, 2) + le(rate, 4) +
                            le(rate * channels * bits / 8, 4) + le(channels * bits / 8, 2) +
                            le(bits, 2);
    // The format chunk's size is 16, the sum of its fields (2+2+4+4+2+2). Whatever is in extra
    // comes before it, and the RIFF size counts from "WAVE" onwards.
    const std::string body = "WAVE" + extra + "fmt " + le(16, 4) + fmt + "data" +
                             le(static_cast<std::uint32_t>(samples.size()), 4) + samples;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

class MicrophoneSourceTest : public UiTest {
  protected:
    // Every call reuses one path, so a later file replaces the earlier one. The temporary stream
    // closes at the end of its statement, which puts the bytes on disk before the path is handed
    // out.
    std::string file(const std::string& bytes) {
        const auto path = (sandbox->root() / "voice.wav").string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Two samples are reserved per frame because read() fills left and right in turn, even from a
    // mono source. The buffer starts out as zeros, so silence looks the same whether read() writes
    // it or leaves the rest alone.
    std::vector<std::int16_t> heard(const MicrophoneSource& source, std::uint64_t first,
                                    std::size_t frames, double rate) {
        std::vector<std::int16_t> stereo(frames * 2);
        source.read(first, stereo.data(), frames, rate);
        return stereo;
    }
    std::shared_ptr<Sandbox> sandbox = Sandbox::makeTemporary();
};

TEST_F(MicrophoneSourceTest, AWaveFileIsHeardAtTheRecordersRateThenSilence) {
    // Stereo at 16 kHz: every other frame is heard at 8 kHz; an odd chunk before fmt is skipped.
    const std::string samples = le(1, 2) + le(2, 2) + le(3, 2) + le(4, 2) + le(5, 2) + le(6, 2);
    std::string problem;
    // The LIST chunk claims three bytes but takes up four, as RIFF pads odd chunks. A reader that
    // forgot the padding would look for "fmt " one byte too early.
    auto source = MicrophoneSource::wavFile(
        file(wave(1, 2, 16000, 16, samples, "LIST" + le(3, 4) + std::string("abc\0", 4))), problem);
    ASSERT_TRUE(source) << problem;
    EXPECT_EQ(source->channels(), 2);
    EXPECT_EQ(source->frameCount(), 3u);
    // At half the rate, frames 0, 1 and 2 come from source frames 0, 2 and 4. The first two are
    // (1,2) and (5,6); frame 4 lies past the three stored, so it is silent.
    EXPECT_EQ(heard(*source, 0, 3, 8000), (std::vector<std::int16_t>{1, 2, 5, 6, 0, 0}));
    // Mono on both channels.
    source = MicrophoneSource::wavFile(file(wave(1, 1, 8000, 16, le(0xfffe, 2))), problem);
    ASSERT_TRUE(source) << problem;
    EXPECT_EQ(heard(*source, 0, 2, 8000), (std::vector<std::int16_t>{-2, -2, 0, 0}));
}

TEST_F(MicrophoneSourceTest, OtherFilesAreRefusedWithTheReason) {
    // Each case breaks one thing. The last is cut at 36 bytes: 12 of RIFF header, 8 of chunk
    // header and 16 of format, so the data chunk is gone entirely.
    const std::pair<const char*, std::string> cases[] = {
        {"no RIFF", "hello there, no wave"},
        {"8-bit", wave(1, 1, 8000, 8, "ab")},
        {"float", wave(3, 1, 8000, 16, "abcd")},
        {"six channels", wave(1, 6, 8000, 16, std::string(24, '\0'))},
        {"no data", wave(1, 1, 8000, 16, "").substr(0, 36)},
    };
    for (const auto& [name, bytes] : cases) {
        // A fresh string for each case, so a reason left over from the previous file cannot pass
        // for this one's.
        std::string problem;
        EXPECT_FALSE(MicrophoneSource::wavFile(file(bytes), problem)) << name;
        EXPECT_FALSE(problem.empty()) << name;
    }
    std::string problem;
    EXPECT_FALSE(MicrophoneSource::wavFile((sandbox->root() / "none.wav").string(), problem));
    EXPECT_NE(problem.find("cannot read"), std::string::npos);
}

// The microphone is shared by the whole process, so the test ends by giving it back its default
// source.
TEST_F(MicrophoneSourceTest, TheMicrophoneHearsAQuietToneUntilToldOtherwise) {
    auto& microphone = Microphone::shared();
    const auto tone = microphone.source();
    ASSERT_TRUE(tone);
    // It goes on without end and stays soft.
    const auto late = heard(*tone, 80000, 8000, 8000);
    const auto loudest = *std::max_element(late.begin(), late.end());
    EXPECT_GT(loudest, 500);
    EXPECT_LT(loudest, 2000);
    microphone.setSource(std::make_shared<MicrophoneSource>(std::vector<std::int16_t>{9}, 1, 8000));
    EXPECT_EQ(heard(*microphone.source(), 0, 1, 8000), (std::vector<std::int16_t>{9, 9}));
    // Null brings the tone back; its frame count is compared with that of the source kept from the
    // start.
    microphone.setSource(nullptr);
    EXPECT_EQ(microphone.source()->frameCount(), tone->frameCount());
}

}  // namespace
}  // namespace platform
