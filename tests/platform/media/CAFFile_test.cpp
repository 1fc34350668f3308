// Core Audio Format files as the recorder writes them and as the conversion reads them.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/foundation/Sandbox.h"
#include "platform/media/CAFReader.h"
#include "platform/media/CAFWriter.h"

namespace platform {
namespace {

using Bytes = std::string;

// Appends the lowest bytes of the value, highest first, as CAF stores its numbers: 0x0102 in two
// bytes becomes 01 02.
void putBig(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// A file put together chunk by chunk, to write what no recorder writes.
struct CAFBuilder {
    Bytes bytes;
    // Writes the 8-byte file header: type, version and flags of zero. The defaults are valid; a
    // case passes others to get a file that must be refused.
    CAFBuilder(std::uint32_t type = caf::kFileType, std::uint16_t version = 1) {
        putBig(bytes, type, 4);
        putBig(bytes, version, 2);
        putBig(bytes, 0, 2);
    }
    // The size is written as given and never compared with the body, which lets a case claim too
    // much, too little or a negative length. -1 becomes eight bytes of 0xFF.
    CAFBuilder& chunk(std::uint32_t type, std::int64_t size, const Bytes& body) {
        putBig(bytes, type, 4);
        putBig(bytes, static_cast<std::uint64_t>(size), 8);
        bytes += body;
        return *this;
    }
    // The sample rate goes in as the bits of a 64-bit float, followed by six 32-bit fields: 8 + 6
    // × 4 = 32 bytes. The order of the fields is fixed by the format.
    CAFBuilder& desc(AudioStreamDescription d) {
        Bytes body;
        putBig(body, std::bit_cast<std::uint64_t>(d.sampleRate), 8);
        for (auto f : {d.formatID, d.formatFlags, d.bytesPerPacket, d.framesPerPacket,
                       d.channelsPerFrame, d.bitsPerChannel})
            putBig(body, f, 4);
        return chunk(caf::kDescChunk, caf::kDescSize, body);
    }
    // The edit count, then the samples' bytes as given.
    CAFBuilder& data(const Bytes& samples, std::optional<std::int64_t> size = std::nullopt) {
        // Unless a size is given, it counts the four bytes of the edit count too: 12 for the two
        // frames of kTwoFrames.
        return chunk(caf::kDataChunk, size.value_or(4 + std::int64_t(samples.size())),
                     Bytes(4, '\0') + samples);
    }
};

// The numbers have to fit together: 2 channels of 16 bits make 4 bytes, and uncompressed sound has
// 1 frame per packet.
AudioStreamDescription stereo16() {
    return {8000, caf::kLinearPCM, caf::kIsSignedInteger | caf::kIsPacked, 4, 1, 2, 16};
}

std::optional<CAFReader> readBytes(const Bytes& bytes) {
    return CAFReader::read(std::make_unique<std::istringstream>(bytes));
}

// Reads in pieces of step frames until a read returns 0. The last piece may be shorter than the
// buffer, so only the frames reported are taken over, not what an earlier read left behind them.
std::vector<std::int16_t> readAll(CAFReader& reader, std::size_t step = 3) {
    std::vector<std::int16_t> all, buffer(step * reader.channels());
    while (auto got = reader.readFrames(buffer.data(), step))
        all.insert(all.end(), buffer.begin(), buffer.begin() + got * reader.channels());
    return all;
}

// Little-endian frames (1, -2), (3, -4).
const Bytes kTwoFrames("\x01\x00\xfe\xff\x03\x00\xfc\xff", 8);

class CAFFileTest : public ::testing::Test {
  protected:
    std::shared_ptr<Sandbox> sandbox = Sandbox::makeTemporary();
    // Depends on the sandbox and therefore stays declared below it.
    std::string path = (sandbox->root() / "record.caf").string();
};

TEST_F(CAFFileTest, TheWriterPadsTheHeaderSoTheSamplesStartAt4096AndReadsBack) {
    auto writer = CAFWriter::create(path, 8000, 2);
    ASSERT_TRUE(writer);
    // The last frame holds the largest and the smallest 16-bit value, so a clipped or wrongly
    // signed conversion would not read back equal.
    const std::vector<std::int16_t> samples = {1, -2, 3, -4, 32767, -32768};
    ASSERT_TRUE(writer->append(samples.data(), 3));
    ASSERT_TRUE(writer->finish());

    std::ifstream in(path, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Three stereo frames take 3 × 4 = 12 bytes after the padded header.
    ASSERT_EQ(bytes.size(), 4096u + 12);
    EXPECT_EQ(bytes.substr(0, 4), "caff");
    EXPECT_EQ(bytes.substr(8, 4), "desc");
    // The data chunk's type, size and edit count take 4 + 8 + 4 = 16 bytes, so starting at 4080
    // puts the first sample at 4096.
    EXPECT_EQ(bytes.substr(4080, 4), "data");
    // The data size counts the edit count and the samples.
    EXPECT_EQ(bytes.substr(4084, 8), Bytes("\0\0\0\0\0\0\0\x10", 8));
    EXPECT_EQ(bytes.substr(4096, 8), kTwoFrames);

    auto reader = CAFReader::open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->description().sampleRate, 8000);
    EXPECT_EQ(reader->description().formatFlags, caf::kIsSignedInteger | caf::kIsPacked);
    EXPECT_EQ(reader->frameCount(), 3u);
    // Steps of two over three frames make one full read and one short one.
    EXPECT_EQ(readAll(*reader, 2), samples);
}

TEST_F(CAFFileTest, AFileNeverFinishedReadsToItsEnd) {
    {
        // The inner scope destroys the writer, and with it closes the file, before the reader
        // opens it.
        auto writer = CAFWriter::create(path, 8000, 1);
        const std::vector<std::int16_t> samples = {5, 6, 7};
        ASSERT_TRUE(writer->append(samples.data(), 3));
        // Dropped without finish(), as by a crash: the data size still says "unknown".
    }
    auto reader = CAFReader::open(path);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->channels(), 1);
    EXPECT_EQ(readAll(*reader), (std::vector<std::int16_t>{5, 6, 7}));
}

TEST_F(CAFFileTest, ChunksAreFoundWhereverTheyLie) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::vector<std::int16_t> samples;
    };
    auto bigEndian = stereo16();
    bigEndian.formatFlags |= caf::kIsBigEndian;
    // The data size counts the 4-byte edit count, so a size of 8 leaves one frame of 4 bytes. A
    // size past the end of the file is cut to what is there. Six bytes of samples are one and a
    // half frames, and the half is dropped. The free chunk of 5 bytes is followed directly by the
    // next one: chunks are not padded to an even length.
    const Case cases[] = {
        {"a short header, no padding",
         CAFBuilder().desc(stereo16()).data(kTwoFrames).bytes,
         {1, -2, 3, -4}},
        {"other chunks before and after desc",
         CAFBuilder()
             .chunk(caf::fourCC("chan"), 12, Bytes(12, '\x7f'))
             .desc(stereo16())
             .chunk(caf::kFreeChunk, 5, "xxxxx")
             .data(kTwoFrames)
             .bytes,
         {1, -2, 3, -4}},
        {"a data size of unknown length",
         CAFBuilder().desc(stereo16()).data(kTwoFrames, -1).bytes,
         {1, -2, 3, -4}},
        {"a data size longer than the file",
         CAFBuilder().desc(stereo16()).data(kTwoFrames, 1000).bytes,
         {1, -2, 3, -4}},
        {"a data size shorter than the samples",
         CAFBuilder().desc(stereo16()).data(kTwoFrames, 8).bytes,
         {1, -2}},
        {"a last frame cut short",
         CAFBuilder().desc(stereo16()).data(kTwoFrames.substr(0, 6)).bytes,
         {1, -2}},
        {"big-endian samples",
         CAFBuilder().desc(bigEndian).data(Bytes("\x00\x01\xff\xfe", 4)).bytes,
         {1, -2}},
        {"no samples", CAFBuilder().desc(stereo16()).data("").bytes, {}},
    };
    for (const auto& c : cases) {
        auto reader = readBytes(c.bytes);
        ASSERT_TRUE(reader) << c.name;
        EXPECT_EQ(readAll(*reader), c.samples) << c.name;
    }
}

TEST_F(CAFFileTest, AnythingButIntegerPCMOf16BitsOpensAsNothing) {
    // Builds an otherwise valid file with a changed description. Each change sets a single field,
    // so the refusal can be traced to it.
    auto with = [](auto change) {
        auto d = stereo16();
        change(d);
        return CAFBuilder().desc(d).data(kTwoFrames).bytes;
    };
    // Overlong sizes are treated differently by chunk: data may claim more than the file holds, as
    // read above, but another chunk running past the end makes the file unreadable. The data size
    // of 2 fails because it cannot even hold the edit count of 4 bytes. A description has to come
    // exactly once and before the data.
    const std::pair<const char*, Bytes> cases[] = {
        {"empty", ""},
        {"no caff", CAFBuilder(caf::fourCC("RIFF")).desc(stereo16()).data(kTwoFrames).bytes},
        {"another version", CAFBuilder(caf::kFileType, 2).desc(stereo16()).data(kTwoFrames).bytes},
        {"only the header", CAFBuilder().bytes},
        {"no desc", CAFBuilder().data(kTwoFrames).bytes},
        {"data before desc", CAFBuilder().data(kTwoFrames).desc(stereo16()).bytes},
        {"two desc", CAFBuilder().desc(stereo16()).desc(stereo16()).data(kTwoFrames).bytes},
        {"desc cut short", CAFBuilder().chunk(caf::kDescChunk, 32, Bytes(10, '\0')).bytes},
        {"desc too small", CAFBuilder().chunk(caf::kDescChunk, 8, Bytes(8, '\0')).data("").bytes},
        {"a chunk past the end", CAFBuilder().chunk(caf::kFreeChunk, 1 << 30, "").bytes},
        {"a negative chunk size", CAFBuilder().chunk(caf::kFreeChunk, -5, "").bytes},
        {"a data size below its edit count",
         CAFBuilder().desc(stereo16()).data(kTwoFrames, 2).bytes},
        {"compressed", with([](auto& d) { d.formatID = caf::fourCC("aac "); })},
        {"float", with([](auto& d) { d.formatFlags = caf::kIsFloat | caf::kIsPacked; })},
        {"8 bits", with([](auto& d) { d.bitsPerChannel = 8; })},
        {"32 bits", with([](auto& d) { d.bitsPerChannel = 32; })},
        {"no channels", with([](auto& d) { d.channelsPerFrame = 0; })},
        {"a frame size that is not the channels'", with([](auto& d) { d.bytesPerPacket = 6; })},
        {"packets of many frames", with([](auto& d) { d.framesPerPacket = 1024; })},
        {"a rate of nothing", with([](auto& d) { d.sampleRate = 0; })},
        {"a rate that is no number", with([](auto& d) { d.sampleRate = std::nan(""); })},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(readBytes(bytes)) << name;
    // A missing file gives the same empty result as an unreadable one.
    EXPECT_FALSE(CAFReader::open((sandbox->root() / "none.caf").string()));
}

TEST_F(CAFFileTest, TheWriterRefusesWhatItCannotWrite) {
    // The missing folder is not created on the way; the writer simply is not made.
    EXPECT_FALSE(CAFWriter::create((sandbox->root() / "no/folder.caf").string(), 8000, 2));
    // One and two channels are written elsewhere in these tests; three are refused when the writer
    // is made, before any sample is passed.
    EXPECT_FALSE(CAFWriter::create(path, 8000, 3));
    EXPECT_FALSE(CAFWriter::create(path, 0, 2));
}

}  // namespace
}  // namespace platform
