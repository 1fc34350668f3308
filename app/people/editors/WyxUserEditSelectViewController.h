#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/people/editors/WyxUserEditTextViewController.h"
#include "platform/ui/TableViewDataSource.h"

namespace platform {
class TableView;
}

// Edits one profile field by choosing from a list of {"name", "code"} entries: the rows show
// the names with a check mark on the current one; the chosen entry's code is saved and its name
// reported.
class WyxUserEditSelectViewController : public WyxUserEditTextViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    void viewDidLoad() override;
    void confirm();

    const nlohmann::json& items() const { return items_; }
    void setItems(nlohmann::json items);
    // The row of the entry the field holds now; nothing when it holds none of them.
    std::optional<long> checkedRow() const;
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::string textAt(long row, const char* key) const;

    nlohmann::json items_ = nlohmann::json::array();
    std::optional<long> chosen_;
    std::shared_ptr<platform::TableView> tableView_;
};
