#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Rect.h"
#include "platform/ui/View.h"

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

// Puts the cell for the path at its place in the list, asking make() for one when none is in
// sight yet (`coming` tells which). A source that gives no cell is warned of and the place stays
// empty.
template <class Cell, class Make>
Cell* placeVisibleCell(View& list, VisibleCellMap<Cell>& cells, IndexPath path, const Rect& rect,
                       Make make, bool& coming, const char* noCellWarning) {
    auto& cell = cells[path];
    coming = !cell;
    if (coming) cell = make();
    if (!cell) {
        Application::sharedApplication().warn(noCellWarning);
        cells.erase(path);
        return nullptr;
    }
    cell->setFrame(rect);
    if (cell->superviewPointer() != &list) list.addSubview(cell);
    return cell.get();
}

}  // namespace platform
