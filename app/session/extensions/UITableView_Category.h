#pragma once

#include <string>

#include "platform/ui/TableView.h"

// Cell registration under the cell's own class name.
class UITableView_Category {
  public:
    // The cell class, made in code, under its class name as the reuse identifier.
    template <class Cell>
    static void registerClass(platform::TableView& table, const std::string& className) {
        table.registerClass<Cell>(className);
    }
    // The layout named like the class: its first object, when it is a cell, is the new cell of
    // that identifier (none when the layout gives no cell).
    static void registerNib(platform::TableView& table, const std::string& className);
};
