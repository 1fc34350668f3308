/*
 * Declares a page that is its own table's data source and delegate, so the table calls back into
 * this object for its counts, cells, heights and taps. The user is held as a shared record and can
 * be replaced later through setUser, which refreshes a table that already exists.
 */
#pragma once

#include <memory>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class KibUser;
namespace platform {
class TableView;
}

// "账号设置": the account's e-mail, mobile number and login name, and the way to the password
// change.
class WyxAccountSettingController : public TemplateViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxAccountSettingController";
    static constexpr const char* kTitle = "账号设置";

    void viewDidLoad() override;
    const std::shared_ptr<KibUser>& user() const { return user_; }
    void setUser(std::shared_ptr<KibUser> user);
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    // May be null; the value rows then show an empty detail.
    std::shared_ptr<KibUser> user_;
    // Null until viewDidLoad has run, so callers of tableView() and the code of setUser must allow
    // for that.
    std::shared_ptr<platform::TableView> tableView_;
};
