#pragma once

#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

// The two class lists' shared look: a light grey page behind their tables and search bar.
inline platform::Color classListBackground() {
    return platform::Color::colorWithRed(0.937, 0.937, 0.957);
}

// A class list's table: the page's full size, no separators or footer rows, rows of `Cell`, the
// page as data source and delegate.
template <class Cell, class Page>
std::shared_ptr<platform::TableView> makeClassListTable(Page& page) {
    auto table = std::make_shared<platform::TableView>(page.view()->bounds());
    table->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                               platform::autoresizing::FlexibleHeight);
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    table->setTableFooterView(std::make_shared<platform::View>());
    table->setBackgroundColor(classListBackground());
    table->template registerClass<Cell>(Cell::kIdentifier);
    table->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(&page)));
    table->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(&page)));
    return table;
}
