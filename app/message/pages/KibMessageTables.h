#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/list/PullingRefreshTableView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Screen.h"

class KibMessageCustom;

// The lists the store-backed message pages share: their pulling table, their message rows and
// the reading of store pages into rows.
class KibMessageTables {
  public:
    using Messages = std::vector<std::shared_ptr<KibMessageCustom>>;

    // Full width, the screen's height less the status and navigation bars, clear, of the
    // pulling kind; the owner is its source, listener and pulling listener.
    template <class Owner>
    static std::shared_ptr<PullingRefreshTableView> pullingTable(Owner* owner, double width,
                                                                 long type) {
        auto table = std::make_shared<PullingRefreshTableView>(
            platform::Rect(0, 0, width, platform::Screen::mainScreen().bounds().height() - 20 - 44),
            platform::TableViewStyle::Plain, type,
            platform::WeakRef<PullingRefreshTableViewDelegate>(
                static_cast<PullingRefreshTableViewDelegate*>(owner)));
        table->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
            static_cast<platform::TableViewDataSource*>(owner)));
        table->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
            static_cast<platform::TableViewDelegate*>(owner)));
        table->setBackgroundColor(platform::Color::clearColor());
        return table;
    }

    // KibMessageCell rows in the subtitle style with grey selection.
    static void registerMessageCell(platform::TableView& table, const std::string& identifier);

    // The messages and their counts, same order; a failed count reads 0.
    static void fillWithCounts(const std::optional<Messages>& messages,
                               const std::optional<std::vector<long long>>& counts, Messages& rows,
                               std::vector<long long>& rowCounts);
    // Appends a store page's rows; how many came (0 for a failed read).
    static std::size_t appendPage(const std::optional<Messages>& page, Messages& rows);
};
