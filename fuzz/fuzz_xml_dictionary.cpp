// Hostile bytes as an XML list the app carries: nothing may crash, and what is read is a
// dictionary of texts, dictionaries and lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/XMLDictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto dictionary = platform::XMLDictionary::dictionaryWithXMLData(bytes);
    if (!dictionary) return 0;
    if (!dictionary->is_object() || !dictionary->contains(platform::XMLDictionary::kNameKey))
        std::abort();
    (void)platform::Json::dump(*dictionary);
    for (const auto& [key, value] : dictionary->items())
        (void)platform::XMLDictionary::arrayValueForKey(*dictionary, key);
    return 0;
}
