/*
 * Gives message lists a shared way to create cells and to append fetched messages to their rows,
 * skipping null entries.
 */
#include "app/message/pages/KibMessageTables.h"

#include "app/message/cells/KibMessageCell.h"

void KibMessageTables::registerMessageCell(platform::TableView& table,
                                           const std::string& identifier) {
    table.registerFactory(identifier, [](const std::string& id) {
        auto cell = std::make_shared<KibMessageCell>(platform::TableViewCellStyle::Subtitle, id);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        return cell;
    });
}

// Both outputs grow together, so one index fits both. Messages A, null, C with counts 3, 5 give
// rows A, C and counts 3, 0, since C's position lies past the end of the counts.
void KibMessageTables::fillWithCounts(const std::optional<Messages>& messages,
                                      const std::optional<std::vector<long long>>& counts,
                                      Messages& rows, std::vector<long long>& rowCounts) {
    if (!messages) return;
    for (std::size_t i = 0; i < messages->size(); ++i) {
        if (!(*messages)[i]) continue;
        rows.push_back((*messages)[i]);
        rowCounts.push_back(counts && i < counts->size() ? (*counts)[i] : 0);
    }
}

// Returns the number of rows really added, so null entries make it smaller than the page.
std::size_t KibMessageTables::appendPage(const std::optional<Messages>& page, Messages& rows) {
    std::size_t count = 0;
    if (!page) return count;
    for (const auto& row : *page) {
        if (!row) continue;
        rows.push_back(row);
        ++count;
    }
    return count;
}
