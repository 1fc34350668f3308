// Hostile bytes as a reply block of the raw-socket gateway request: the block reader (flat JSON,
// JSONP) and the 302 reader. Nothing may crash, and a result is always an object.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "account/request/TovSocketRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto reading = TovSocketRequest::readBlock(text);
    if (reading.object && !reading.object->is_object()) std::abort();
    if (auto address = TovSocketRequest::redirectAddress(text)) {
        if (address->rfind("http", 0) != 0) std::abort();
    }
    return 0;
}
