#pragma once

#include <memory>
#include <string>

namespace platform {
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
}  // namespace platform

// The grouped table and the plain rows the older mine and settings pages share: the screen's
// width, its height less the bars (112), and rows with a disclosure indicator in 17-point grey.
struct KibOlderTable {
    template <class Page>
    static std::shared_ptr<platform::TableView> make(Page* page) {
        return make(static_cast<platform::TableViewDataSource*>(page),
                    static_cast<platform::TableViewDelegate*>(page));
    }
    static std::shared_ptr<platform::TableView> make(platform::TableViewDataSource* source,
                                                     platform::TableViewDelegate* delegate);
    static std::shared_ptr<platform::TableViewCell> plainCell(platform::TableView& table,
                                                              const std::string& identifier);
};
