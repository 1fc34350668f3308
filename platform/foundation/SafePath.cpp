/*
 * Join asks isSafeRelative, which passes each piece between slashes to isSafeComponent; one
 * failing piece rejects the whole path.
 */
#include "platform/foundation/SafePath.h"

namespace platform {

bool SafePath::isSafeComponent(std::string_view name) {
    constexpr std::size_t kNameMax = 255;
    if (name.empty() || name.size() > kNameMax || name == "." || name == "..") return false;
    // Unsigned, so that UTF-8 bytes from 0x80 up don't turn negative and count as control bytes.
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

bool SafePath::isSafeRelative(std::string_view path) {
    if (path.empty()) return false;
    while (true) {
        auto slash = path.find('/');
        // "a//b" and "a/" both fail here on an empty piece.
        if (!isSafeComponent(path.substr(0, slash))) return false;
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

std::optional<std::filesystem::path> SafePath::join(const std::filesystem::path& base,
                                                    std::string_view relative) {
    if (!isSafeRelative(relative)) return std::nullopt;
    return base / std::filesystem::path(std::string(relative));
}

}  // namespace platform
