// Hostile bytes as a topic cache row: reading may refuse them but never fault, and whatever it
// reads writes back to an archive that reads as the same topics.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/community/cache/KibTopicArchive.h"
#include "app/community/model/KibTopic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto topics = KibTopicArchive::unarchive(bytes);
    if (!topics) return 0;
    const auto text = KibTopicArchive::archivedText(*topics);
    auto again = KibTopicArchive::unarchive(text);
    if (!again || KibTopicArchive::archivedText(*again) != text) std::abort();
    return 0;
}
