#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace platform {

// The cells a list has on screen, by their index path: the questions tables and collection
// views answer alike about what is in sight.
template <class Cell>
using VisibleCellMap = std::map<IndexPath, std::shared_ptr<Cell>>;

template <class Cell>
std::shared_ptr<Cell> visibleCellAt(const VisibleCellMap<Cell>& cells, IndexPath path) {
    auto it = cells.find(path);
    return it == cells.end() ? nullptr : it->second;
}

template <class Cell>
std::vector<std::shared_ptr<Cell>> visibleCellsOf(const VisibleCellMap<Cell>& cells) {
    std::vector<std::shared_ptr<Cell>> out;
    for (const auto& [path, cell] : cells) out.push_back(cell);
    return out;
}

template <class Cell>
std::vector<IndexPath> visiblePathsOf(const VisibleCellMap<Cell>& cells) {
    std::vector<IndexPath> out;
    for (const auto& [path, cell] : cells) out.push_back(path);
    return out;
}

template <class Cell>
std::optional<IndexPath> visiblePathOf(const VisibleCellMap<Cell>& cells, const Cell& cell) {
    for (const auto& [path, shown] : cells) {
        if (shown.get() == &cell) return path;
    }
    return std::nullopt;
}

}  // namespace platform
