// kib --mic FILE.wav: the microphone hears the file's PCM; a file that is no 16-bit PCM WAVE
// stops kib before anything starts, with the reason.

#include <gtest/gtest.h>

#include "host/HostOptions.h"
#include "support/KibScriptFixture.h"

namespace host::test {
namespace {

// Writes the low bytes of value, least significant first, the byte order RIFF sizes and numbers
// use: le(8000, 4) is 0x1F40 and gives 40 1F 00 00. bytes must not pass 4, since a shift of 32 or
// more on a 32-bit value is undefined.
std::string le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
    return out;
}

// A second of mono 16-bit PCM at 8 kHz.
std::string waveFile() {
    // 16000 bytes are 8000 samples of two bytes, one second at 8 kHz.
    const std::string samples(16000, '\x10');
    // In order: format 1 (PCM), 1 channel, 8000 samples a second, 16000 bytes a second (8000 * 2),
    // 2 bytes a frame, 16 bits a sample. These add up to the 16 bytes that the chunk's size field
    // states.
    const std::string fmt = le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
    const std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" +
                             le(static_cast<std::uint32_t>(samples.size()), 4) + samples;
    // The RIFF size counts what follows it, not the 8 bytes before: 4 + 24 + 8 + 16000 = 16036.
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(HostMicOptionTest, TheOptionNamesTheFile) {
    auto parsed = HostOptions::parse({"--mic", "/tmp/voice.wav", "--script", "walk.kib"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->micFile, "/tmp/voice.wav");
    EXPECT_EQ(parsed.options->scriptFile, "walk.kib");
    EXPECT_TRUE(HostOptions::parse({}).options->micFile.empty());
    EXPECT_EQ(HostOptions::parse({"--mic"}).problem, "--mic needs a value");
    EXPECT_NE(std::string(HostOptions::usage()).find("[--mic FILE.wav]"), std::string::npos);
}

class HostMicRunTest : public KibScriptTest {};

TEST_F(HostMicRunTest, AWaveFileIsTakenAndAnyOtherFileRefused) {
    const auto walk = write("walk.kib", "screen\n");
    const auto wav = write("voice.wav", waveFile());
    EXPECT_EQ(script(walk, "--mic '" + wav.string() + "'").status, 0);

    // The name ends in .wav but the content is plain text, so the refusal has to come from reading
    // the file.
    const auto text = write("notes.wav", "no sound in here");
    const auto log = dir / "err.txt";
    const auto refused = script(walk, "--mic '" + text.string() + "'", log);
    EXPECT_EQ(refused.status, 1);
    std::ifstream in(log);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(contains(said, "kib: --mic: ")) << said;
    EXPECT_TRUE(contains(said, "is no WAVE file")) << said;
}

}  // namespace
}  // namespace host::test
