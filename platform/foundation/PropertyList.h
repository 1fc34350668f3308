#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// Property lists the app carries (XML or binary), read through libplist into JSON values:
// dictionaries become objects, arrays lists, strings, booleans, integers and reals themselves;
// dates become seconds since 2001 (the format's own epoch), data and uids are left out as null.
// A missing, unreadable or malformed file gives nothing.
class PropertyList {
  public:
    static std::optional<nlohmann::json> objectWithData(const std::string& data);
    static std::optional<nlohmann::json> objectWithFile(const std::filesystem::path& path);
    // The list the file holds; an empty list when it holds none or cannot be read.
    static nlohmann::json arrayWithFile(const std::filesystem::path& path);
};

}  // namespace platform
