#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollViewDelegate.h"

namespace platform {

class TableView;
class TableViewCell;
class View;

enum class TableViewCellEditingStyle { None = 0, Delete, Insert };

// Where a table's rows come from. Rows and cells are required; an optional text method answers
// nothing (std::nullopt) when a source does not implement it.
class TableViewDataSource {
  public:
    virtual ~TableViewDataSource() = default;
    virtual long numberOfSectionsInTableView(TableView& table) { return 1; }
    virtual long tableView_numberOfRowsInSection(TableView& table, long section) = 0;
    virtual std::shared_ptr<TableViewCell> tableView_cellForRowAtIndexPath(TableView& table,
                                                                           IndexPath path) = 0;
    virtual std::optional<std::string> tableView_titleForHeaderInSection(TableView& table,
                                                                         long section) {
        return std::nullopt;
    }
    virtual std::optional<std::string> tableView_titleForFooterInSection(TableView& table,
                                                                         long section) {
        return std::nullopt;
    }
    // A source whose rows can be swiped away says so here (none can by default).
    virtual bool tableView_canEditRowAtIndexPath(TableView& table, IndexPath path) { return false; }
    virtual void tableView_commitEditingStyle(TableView& table, TableViewCellEditingStyle style,
                                              IndexPath path) {}
    virtual std::vector<std::string> sectionIndexTitlesForTableView(TableView& table) { return {}; }
    virtual long tableView_sectionForSectionIndexTitle(TableView& table, const std::string& title,
                                                       long index) {
        return index;
    }
};

// A table's listener. Height and view methods answer nothing (std::nullopt, or a null view)
// when the listener does not implement them, and the table uses its own values then. It is the
// table's scroll listener too.
class TableViewDelegate : public virtual ScrollViewDelegate {
  public:
    virtual ~TableViewDelegate() = default;
    virtual std::optional<double> tableView_heightForRowAtIndexPath(TableView& table,
                                                                    IndexPath path) {
        return std::nullopt;
    }
    virtual std::optional<double> tableView_heightForHeaderInSection(TableView& table,
                                                                     long section) {
        return std::nullopt;
    }
    virtual std::optional<double> tableView_heightForFooterInSection(TableView& table,
                                                                     long section) {
        return std::nullopt;
    }
    virtual std::shared_ptr<View> tableView_viewForHeaderInSection(TableView& table, long section) {
        return nullptr;
    }
    virtual std::shared_ptr<View> tableView_viewForFooterInSection(TableView& table, long section) {
        return nullptr;
    }
    virtual void tableView_willDisplayCell(TableView& table, TableViewCell& cell, IndexPath path) {}
    virtual void tableView_didSelectRowAtIndexPath(TableView& table, IndexPath path) {}
    virtual void tableView_didDeselectRowAtIndexPath(TableView& table, IndexPath path) {}
    virtual void tableView_didEndDisplayingCell(TableView& table, TableViewCell& cell,
                                                IndexPath path) {}
    virtual TableViewCellEditingStyle tableView_editingStyleForRowAtIndexPath(TableView& table,
                                                                              IndexPath path) {
        return TableViewCellEditingStyle::Delete;
    }
    // The delete button's title; the platform's is "删除".
    virtual std::optional<std::string> tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
        TableView& table, IndexPath path) {
        return std::nullopt;
    }
    virtual void tableView_willBeginEditingRowAtIndexPath(TableView& table, IndexPath path) {}
    virtual void tableView_didEndEditingRowAtIndexPath(TableView& table,
                                                       std::optional<IndexPath> path) {}
};

}  // namespace platform
