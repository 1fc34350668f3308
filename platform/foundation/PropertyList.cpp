/*
 * Parses property list bytes with libplist and copies the node tree into JSON by recursion. The
 * file readers load the whole file and hand it to objectWithData, which owns the tree while toJson
 * walks it. Child nodes are borrowed from that tree, while key and string texts are separate
 * allocations freed by takeText.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

namespace platform {

namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using Owned = std::unique_ptr<void, PlistFree>;

// Takes ownership of a text the library allocated; null gives an empty string, and freeing null
// does nothing.
std::string takeText(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

nlohmann::json toJson(plist_t node);

nlohmann::json arrayToJson(plist_t node) {
    auto out = nlohmann::json::array();
    const std::uint32_t size = plist_array_get_size(node);
    for (std::uint32_t i = 0; i < size; ++i) out.push_back(toJson(plist_array_get_item(node, i)));
    return out;
}

nlohmann::json dictToJson(plist_t node) {
    auto out = nlohmann::json::object();
    plist_dict_iter iter = nullptr;
    plist_dict_new_iter(node, &iter);
    if (!iter) return out;
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iter, &key, &value);
        // The library reports the end of the dictionary by leaving the key null.
        if (!key) break;
        out[takeText(key)] = toJson(value);
    }
    // The iterator is a separate allocation that freeing the tree would not release.
    std::free(iter);
    return out;
}

nlohmann::json toJson(plist_t node) {
    if (!node) return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_DICT:
            return dictToJson(node);
        case PLIST_ARRAY:
            return arrayToJson(node);
        case PLIST_STRING:
        case PLIST_KEY: {
            char* text = nullptr;
            plist_get_string_val(node, &text);
            return takeText(text);
        }
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return value != 0;
        }
        case PLIST_UINT: {
            // The library keeps every integer unsigned; a negative one comes back wrapped.
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return static_cast<std::int64_t>(value);
            return value;
        }
        case PLIST_REAL: {
            double value = 0;
            plist_get_real_val(node, &value);
            return value;
        }
        case PLIST_DATE: {
            std::int32_t seconds = 0;
            std::int32_t micros = 0;
            plist_get_date_val(node, &seconds, &micros);
            // Joins both parts into one real number: 10 seconds and 500000 microseconds give 10.5.
            return seconds + micros / 1e6;
        }
        default:
            return nullptr;
    }
}

}  // namespace

std::optional<nlohmann::json> PropertyList::objectWithData(const std::string& data) {
    // The parser takes a 32-bit length, so a larger size would be cut short by the cast below.
    if (data.empty() || data.size() > std::numeric_limits<std::uint32_t>::max()) return {};
    plist_t root = nullptr;
    plist_from_memory(data.data(), static_cast<std::uint32_t>(data.size()), &root);
    if (!root) return {};
    // Frees the whole tree on return, also when the conversion throws; the JSON result holds
    // copies and doesn't depend on it.
    Owned owned(root);
    return toJson(root);
}

std::optional<nlohmann::json> PropertyList::objectWithFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    // An empty file leaves an empty string here, which objectWithData turns into no result.
    bytes << in.rdbuf();
    return objectWithData(bytes.str());
}

nlohmann::json PropertyList::arrayWithFile(const std::filesystem::path& path) {
    auto object = objectWithFile(path);
    return object && object->is_array() ? *object : nlohmann::json::array();
}

}  // namespace platform
