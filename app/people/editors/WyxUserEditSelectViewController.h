#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/people/editors/WyxUserEditTextViewController.h"
#include "platform/ui/TableViewDataSource.h"

namespace platform {
class TableView;
}

// Edits one profile field by choosing from {"code", "name"} entries: the rows show the names
// with a check mark on the one equal to the field's value; a tap moves the mark, and "完成"
// saves the marked entry's code (a number stays a number) and reports its name. With no entry
// marked (the value is none of them and nothing was tapped) "完成" sends nothing and asks for a
// choice, so the field is never blanked by a save that chose nothing.
class WyxUserEditSelectViewController : public WyxUserEditTextViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    static constexpr const char* kNothingChosen = "请选择一项";

    void viewDidLoad() override;

    const nlohmann::json& items() const { return items_; }
    void setItems(nlohmann::json items);
    // The code of the tapped entry; null until a tap.
    const nlohmann::json& selectedCode() const { return selectedCode_; }
    // The row of the entry the field holds now; nothing when it holds none of them.
    std::optional<long> checkedRow() const;
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    // The name of the marked entry (the opener's value while nothing was tapped).
    std::string value() const override;
    // {"userId", key: the marked entry's code}; null when no entry is marked.
    nlohmann::json editUserDic() const override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  protected:
    bool hasTextView() const override { return false; }
    void oldValueChanged() override;
    void nothingToSend() override;

  private:
    std::string nameAt(long row) const;

    nlohmann::json items_ = nlohmann::json::array();
    nlohmann::json selectedCode_;
    std::shared_ptr<platform::TableView> tableView_;
};
