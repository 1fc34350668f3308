#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Checks names that come from outside (user ids, server-given file names, resource names) before
// they become part of a path, so that no such name reaches outside the folder it is meant for.
class SafePath {
  public:
    // One plain path component: not empty, not "." or "..", no "/", "\", NUL or other control
    // bytes, at most 255 bytes.
    static bool isSafeComponent(std::string_view name);
    // A relative path of safe components joined by "/" (no leading "/", no empty component).
    static bool isSafeRelative(std::string_view path);
    // base / relative when relative is safe; nothing otherwise.
    static std::optional<std::filesystem::path> join(const std::filesystem::path& base,
                                                     std::string_view relative);
};

}  // namespace platform
