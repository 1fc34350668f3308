// Hostile bytes as a recording: the reader may refuse them but never fault, never reads past
// what it said it holds, and a file it takes converts or fails cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/media/CAFReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto reader = platform::CAFReader::read(std::make_unique<std::istringstream>(bytes));
    if (!reader) return 0;
    if (reader->frameCount() * 2 * static_cast<std::uint64_t>(reader->channels()) > size)
        std::abort();
    std::vector<std::int16_t> samples(static_cast<std::size_t>(reader->channels()) * 512);
    std::uint64_t read = 0;
    while (auto got = reader->readFrames(samples.data(), 512)) read += got;
    if (read > reader->frameCount()) std::abort();
    return 0;
}
