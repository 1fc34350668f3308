#pragma once

#include <compare>
#include <string>

namespace platform {

// A row of a section, as lists number them.
struct IndexPath {
    long section = 0;
    long row = 0;

    static IndexPath indexPathForRow(long row, long section) { return {section, row}; }
    // A collection's items count as its rows.
    static IndexPath indexPathForItem(long item, long section) { return {section, item}; }
    long item() const { return row; }
    auto operator<=>(const IndexPath&) const = default;
    std::string description() const { return std::to_string(section) + "-" + std::to_string(row); }
};

}  // namespace platform
