// The length of an MP3 read from its frames' headers is the length of what decoding it gives.
#include "platform/media/MP3Decoder.h"

#include <gtest/gtest.h>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Sandbox.h"

namespace platform {
namespace {

// Each case overwrites the same clip, then measures it twice: by decoding and from the headers.
TEST(MP3DecoderTest, TheDurationFromTheHeadersIsTheDecodedSamplesDuration) {
    const auto sandbox = Sandbox::makeTemporary();
    // The files are dereferenced unchecked, so both recordings must exist in the program tree.
    const auto lecture = *FileManager::readFile(ProgramTree::path("/demo/data/files/lecture.mp3"));
    const auto voice = *FileManager::readFile(ProgramTree::path("/demo/data/files/voice.mp3"));
    struct Case {
        const char* name;
        std::string bytes;
        bool sound;
    };
    // The two cuts check that a broken-off end counts the same either way. The tag is ten bytes
    // with a size of zero; its length is given explicitly because a plain literal would end at the
    // first zero byte.
    const Case cases[] = {
        {"lecture", lecture, true},
        {"voice", voice, true},
        {"cut in a frame", lecture.substr(0, 60001), true},
        {"voice cut short", voice.substr(0, 2001), true},
        {"behind an empty ID3 tag", std::string("ID3\x03\0\0\0\0\0\0", 10) + lecture, true},
        {"behind stray bytes", std::string(300, '\x5a') + voice, true},
        {"no sound", "not a sound", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = (sandbox->root() / "clip.mp3").string();
        ASSERT_TRUE(FileManager::writeFile(path, c.bytes));
        const auto decoded = MP3Decoder::decodeFile(path);
        const auto duration = MP3Decoder::durationOfFile(path);
        ASSERT_EQ(decoded.has_value(), c.sound);
        ASSERT_EQ(duration.has_value(), c.sound);
        // The match is exact, with no tolerance, so both ways have to count the same samples.
        if (c.sound) EXPECT_EQ(*duration, decoded->duration());
    }
    EXPECT_FALSE(MP3Decoder::durationOfFile((sandbox->root() / "none.mp3").string()));
}

}  // namespace
}  // namespace platform
