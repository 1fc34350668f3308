/*
 * Declares a small settings page that is its own table's data source and delegate. The table is
 * built once the view has loaded, then asks this object for its rows and reports taps back to it.
 */
#pragma once

#include <memory>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

namespace platform {
class TableView;
}

// "设置" of the older mine page: the password change (the card field editor) and the
// downloads page.
class KibSettingViewController : public TemplateViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "设置";

    void viewDidLoad() override;
    const std::shared_ptr<platform::TableView>& settingTable() const { return settingTable_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    // Null until viewDidLoad() has run, and so is what settingTable() returns. The page owns the
    // table, which refers back weakly.
    std::shared_ptr<platform::TableView> settingTable_;
};
