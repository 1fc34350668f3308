#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/ui/Rect.h"

class EvaluationPageCursor;
class TemplateViewController;

namespace platform {
class TableView;
class View;
}  // namespace platform

// What the results pages' paged lists (the advice, those who have not taken part) share: a
// grouped list above the page's bottom bar, hidden until its first answer, pulled down to start
// again; a load-more footer once it has rows, in its no-more state at the last page; and the
// page's empty view in place of the list and its bar when there is nothing.
class EvaluationPagedTable {
  public:
    static std::shared_ptr<platform::TableView> make(platform::View& page,
                                                     std::function<void()> refresh);
    static void endRefreshing(platform::TableView& table);
    // After an answer held by the cursor: the footer (its action `next`) and its state.
    static void settleFooter(platform::TableView& table, const EvaluationPageCursor& cursor,
                             const nlohmann::json& reply, bool hasRows, std::function<void()> next);
    // Reloads and shows the list; the empty text over the page and no bar when it has no rows.
    static void showRows(TemplateViewController& page, platform::TableView& table,
                         platform::View& bar, bool hasRows, const std::string& emptyText);
};
