#pragma once

#include <optional>
#include <string_view>

#include "host/HostNumber.h"
#include "platform/ui/IndexPath.h"

namespace host {

// A row as the screen names it: "3" is row 3 of section 0, "1:3" (or "row 1:3") row 3 of
// section 1, counted from 0 as the list counts.
inline std::optional<platform::IndexPath> hostRowPath(std::string_view text) {
    if (text.starts_with("row ")) text.remove_prefix(4);
    const auto whole = [](std::string_view part) {
        auto value = hostNumber<long>(part);
        return value && *value >= 0 ? value : std::nullopt;
    };
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        auto row = whole(text);
        return row ? std::optional(platform::IndexPath::indexPathForRow(*row, 0)) : std::nullopt;
    }
    auto section = whole(text.substr(0, colon));
    auto row = whole(text.substr(colon + 1));
    if (!section || !row) return std::nullopt;
    return platform::IndexPath::indexPathForRow(*row, *section);
}

}  // namespace host
