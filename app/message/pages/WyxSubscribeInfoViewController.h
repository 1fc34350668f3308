/*
 * Declares the page for one subscription account, where the user can subscribe to it or go on to
 * its articles. The account is named by a string id that a caller sets on the new page, as the
 * subscription list does after a scan and before the push. The page is its own table's data source
 * and delegate, and the table has two sections. The page owns the table but holds the header and
 * footer views weakly.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/framework/base/WyxTemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class WyxSubscribeInfoTableFooterView;
class WyxSubscribeInfoTableHeaderView;
class WyxSubscription;
class WyxTemplateTableView;

// One account's information: icon, name, creator, introduction, department, its article
// history, and the button that subscribes ("+订阅") or enters ("进入订阅号"). The button
// stays disabled until the information has arrived.
class WyxSubscribeInfoViewController : public WyxTemplateViewController,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxSubscribeInfoViewController";
    static constexpr const char* kSubscribeTitle = "+订阅";
    static constexpr const char* kEnterTitle = "进入订阅号";
    static constexpr const char* kContentPage = "WyxSubscribeContentViewController";

    void initView() override;
    void viewDidLoad() override;
    // Asks for the account's information again; it does more than redraw the table from
    // subscription_.
    void reloadData() override { requestSubscriptionInfo(); }

    void setSubscribeId(const std::string& subscribeId);
    void requestSubscriptionInfo();
    void setSubscription(std::shared_ptr<WyxSubscription> subscription);
    void subscribe();
    void pushToSubscribeContentVC();
    void deletePreviousVC();

    long numberOfSectionsInTableView(platform::TableView& table) override { return 2; }
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    const std::string& subscribeId() const { return subscribeId_; }
    const std::shared_ptr<WyxSubscription>& subscription() const { return subscription_; }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }
    // Gives null until a footer exists and again after it has been released, so check the result
    // before use.
    std::shared_ptr<WyxSubscribeInfoTableFooterView> tableFooterView() const {
        return tableFooterView_.lock();
    }

  private:
    // A content page, by the class name its maker was asked for.
    static bool isContentPage(const platform::ViewController* page);
    nlohmann::json rowDict(platform::IndexPath path) const;

    // Set separately from subscription_, so the page can hold an id while subscription_ is still
    // null.
    std::string subscribeId_;
    std::shared_ptr<WyxSubscription> subscription_;
    std::shared_ptr<WyxTemplateTableView> tableView_;
    // The header and the footer below are not kept alive by this page. Whoever creates one must
    // hand it to a strong owner before the local pointer goes, or the reference is empty at once.
    std::weak_ptr<WyxSubscribeInfoTableHeaderView> tableHeaderView_;
    std::weak_ptr<WyxSubscribeInfoTableFooterView> tableFooterView_;
};
